// The dialog templates of the program's resource script as the resource test
// expects them: for each template its name and every control's id, class and text.
#pragma once
