// The installation steps of the "MAIN" dialog, apart from the dialog: the directory
// check, the disk space check, the copies and the conversation with the program manager.
// The dialog supplies the few things the steps need of it through the seams below, so
// that the steps can run against a stand-in window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/user/winuser.h"

struct BuiltCommand;

// Where a "FILES" name lies in the installation directory and in the distribution's
// folder, as NormalizePath spells it.
std::string TargetPath(const char* name);
std::string SourcePath(const char* name);
// The name a compressed "FILES" entry installs under: the folder of `name` with the
// file name and extension of `expanded`, the name GetExpandedName gave its source.
std::string InstalledName(const char* name, const char* expanded);

class InstallSteps {
  public:
    InstallSteps() = default;
    virtual ~InstallSteps();
    InstallSteps(const InstallSteps&) = delete;
    InstallSteps& operator=(const InstallSteps&) = delete;

    // Every step in order, stopping at the first that fails: TRUE when all succeeded.
    BOOL RunSteps();

    // Each returns 1 for success, 0 after reporting a failure through Error.
    BOOL CheckPathGiven();
    // Everything of SETUP.INI that the later steps use, checked before anything is made:
    // the group, every file (its name, its source, a compressed file's stored name) and
    // every item (its command, and a program that the files install or the directory
    // holds already); lists of names that do not fit the work block are refused. Reports
    // the first fault.
    BOOL CheckDescription();
    BOOL CheckDiskSpace();
    BOOL MakeDirectory();
    BOOL CopyFiles();
    BOOL Copy(const char* name, const char* overwrite);
    BOOL UnCompress(const char* name, const char* overwrite);
    BOOL InitiateDDE();
    BOOL CreateGroup();
    BOOL CreateItems();
    BOOL TerminateDDE();
    // Sends one command and waits for its acknowledgement: 1 when the program manager
    // carried it out; 0 after reporting a refusal or no answer within DdeTimeoutMs.
    BOOL ExecutePMDDE(const char* command);

    // A WM_DDE_ACK that reached the dialog's window.
    void HandleDDEAck(WPARAM wParam, LPARAM lParam);

    WORD PendingDDE = 0;
    ATOM AppAtom = 0;
    ATOM TopicAtom = 0;
    HGLOBAL hCommands = 0;
    HWND hServer = 0;
    BOOL LastAckPositive = FALSE;
    // How long a request waits for its acknowledgement before the step fails.
    DWORD DdeTimeoutMs = 5000;

  protected:
    // The window that converses with the program manager and receives its answers.
    virtual HWND DialogWindow() = 0;
    // The text of the directory field, at most size - 1 bytes.
    virtual void GetDirectoryText(char* buffer, int size) = 0;
    // The progress dialog: made and shown, one of its statics set, closed. OpenStatus
    // returns FALSE when it cannot be made (the copy then goes on without it).
    virtual BOOL OpenStatus() = 0;
    virtual void SetStatusText(int id, const char* text) = 0;
    virtual void CloseStatus() = 0;
    // Space available to the user on the file system of `directory`; FALSE when unknown.
    virtual BOOL QueryFreeSpace(const char* directory, std::uint64_t* available);

  private:
    BOOL CopyOneFile(const char* name, int index, int count);
    // Write `target` from an open source through a temporary file; FALSE after reporting.
    BOOL CopyThrough(HFILE in, const std::string& target);
    BOOL ExpandThrough(HFILE in, const std::string& source, const std::string& target);
    BOOL WaitForAck(UINT request);
    // Copies a built command into szCommand and executes it; reports a refused one.
    BOOL Execute(const BuiltCommand& command);
    void ClearAtoms();

    bool initiating_ = false;  // inside InitiateDDE: later servers' answers are declined
};
