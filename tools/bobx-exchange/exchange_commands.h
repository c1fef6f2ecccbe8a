// The export and import commands of bobx-exchange, on the collection of the current
// directory (already bound). Each reports on standard output what it did, on standard
// error why it failed, and returns the program's exit status: 0 on success, 1 on failure.
#pragma once

int ExportCommand(const char* path);
// With dryRun, the whole file is read and reported, then rolled back: nothing changes.
int ImportCommand(const char* path, bool dryRun = false);
