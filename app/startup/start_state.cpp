/*
 * Builds the start record in layers, where each step overrides or fills in what the earlier ones
 * left, so the order of the calls is the order of precedence.
 */
#include "app/startup/start_state.h"

#include "app/startup/command_line.h"
#include "app/startup/dir_arguments.h"
#include "app/startup/instance_data.h"
#include "app/startup/saved_states.h"
#include "app/startup/session.h"

#include <cstring>

StatusRecord DecideStartState(const StartInputs& inputs) {
  StatusRecord start;
  std::memset(&start, 0, sizeof start);
  if (inputs.windowMaximize) start.maximized = 1;
  const InstanceData& instance = Instance();
  // A taken state replaces the whole record, including the maximized flag set above.
  TakeSavedStates(instance.tempDir, inputs.saveStatus, &start, inputs.savedStateStarter);
  ApplyStartOptions(ReadStartOptions(inputs.commandLine), &start);
  UseDirectoryArguments(DirectoryArguments(inputs.commandLine), start.dirName, inputs.directoryStarter);
  SettleStartDirectory(start.dirName, instance.homeDir);
  return start;
}
