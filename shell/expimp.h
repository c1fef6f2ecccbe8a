// The window side of the exchange file: the menu's export and import through the
// platform's file dialogs, under the wait cursor, with the messages the user sees. The
// reading and writing is the exchange engine's.
#pragma once

// The path chosen in the last file dialog.
extern char szName[256];

// Asks where to export (the save dialog over the frame, replacing a file only after
// asking), then writes the whole collection there. A cancelled dialog does nothing; a
// file that cannot be created or written is reported in a message box.
void ExportDb();

// Asks for an exchange file (the open dialog; the file must exist), then adds what it
// holds to the collection and tells the user what was added and what was skipped. A file
// that cannot be read leaves the collection as it was, with a message.
void ImportDb();

// The file dialogs: non-zero when the user chose a file, whose full path is then in szName.
int SaveFileName();
int OpenFileName();

// Reports the failure of the last file dialog; nothing when the user cancelled.
void CommDlgErrorHandler();
