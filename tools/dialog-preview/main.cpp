// dialog-preview NAME [--png FILE] [--display headless|sdl]
int main() { return 0; }
