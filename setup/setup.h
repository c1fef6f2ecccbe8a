// The installer's globals and helpers: where it was started from, where it installs to,
// the description file SETUP.INI beside it, and the error report every step uses.
// Texts are CP1252 bytes, as everywhere in the programs.
#pragma once

#include <cstdint>

#include "platform/win/kernel/path.h"
#include "platform/win/user/winuser.h"

// Control ids of the "MAIN" and "STATUS" dialogs.
constexpr int ID_DIRECTORY = 101;   // edit: the installation directory
constexpr int ID_STATUSTEXT = 102;  // static: what is being done
constexpr int ID_PROGRESS = 103;    // static: the percentage

// Longest directory text read from the field (the field itself takes one more).
constexpr int kDirectoryFieldLength = 77;

// Paths are this platform's: the "drive" is "/" and the directory the rest. They are held
// in _MAX_PATH-sized buffers, since Linux paths are longer than the 16-bit ones.
extern char szFromDrive[_MAX_DRIVE];
extern char szFromDir[_MAX_DIR];   // with a final "/": the source of every file
extern char szIniFile[_MAX_PATH];  // full path of SETUP.INI
extern char szToDrive[_MAX_DRIVE];
extern char szToDir[_MAX_DIR];  // with a final "/"
extern char szAppName[255];
extern char szWindowTitle[255];
extern char szCommand[2048];
extern WORD iSUCCESS;
extern HCURSOR hcurSave;

// Fills szFromDrive, szFromDir and szIniFile from the program's own path. FALSE when the
// path does not fit or names no directory.
BOOL SetSourceFromProgram(const char* programPath);

// TRUE when szIniFile names an existing file.
BOOL IniFileExists();

// Reads "Application" / "Name" into szAppName and builds szWindowTitle.
void ReadApplicationName();

// What Error and the final message show. The default shows a message box owned by the
// active window once the program installs one (SetMessageReporter); until then, and when
// none is installed, the text goes to standard error. Tests install their own.
using MessageReporter = void (*)(const char* text, const char* title, UINT style);
void SetMessageReporter(MessageReporter reporter);
void ReportMessage(const char* text, const char* title, UINT style);

// Sounds the stop alarm and reports `text` with the stop icon, an OK button and the
// platform's default title (none of its own).
void Error(const char* text);

// TRUE: shows the wait cursor and keeps the previous one in hcurSave; FALSE restores it.
void HourGlass(BOOL on);

// What a later start asks of the running copy: the top-level window titled `title`, or
// the pop-up last active above it, comes to the top, restored. Nothing when none is found.
void BringSetupForward(const char* title);

// Non-zero when `text` contains `letter` in either case (the flags of "FILES").
int lstrichr(const char* text, char letter);

// TRUE when `name` stays inside the directory it is joined to: a relative path ("\\" counts
// as "/") whose parts are neither empty, "." nor "..", such as "bobx" or "aide/index.html".
BOOL IsInstallName(const char* name);

// Copies the comma-separated part `index` (from 0) of `value` into `part` of `size`
// bytes, cut to fit; a missing part is empty.
void GetField(const char* value, int index, char* part, int size);

// Reads a decimal count of up to 18 digits (blanks before it are skipped); 0 when the text
// starts with no digit or the number does not fit in 64 bits.
std::uint64_t ParseByteCount(const char* text);

// The mount point of the file system that holds `directory` (or its nearest existing
// parent), with no final "/" except for "/" itself. FALSE when nothing of it exists.
BOOL GetMountPoint(const char* directory, char* buffer, int size);
