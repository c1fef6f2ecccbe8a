// A private CUPS server for the printing tests: cupsd in a temporary folder of its own
// (configuration, spool, logs, socket), with one queue "BobxTest" on the cups-pdf backend
// writing its PDFs into a folder of the test, made the server's default destination.
// The constructor points this process at it (CUPS_SERVER); the destructor stops it.
// The server keeps the documents it received, which carry the text as it was sent: the
// backend's own PDFs are made by Ghostscript from PostScript and lose the text's encoding
// (pdftotext reads other letters), so their pages and ink are what the tests check.
#pragma once

#include <string>

#include "print_support.h"

namespace testing_print {

class CupsServer {
  public:
    static constexpr const char* kQueue = "BobxTest";

    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool ready() const { return ready_; }
    const std::string& socket() const { return socket_; }
    // Runs a CUPS command (lpadmin, cupsdisable ...) against this server; its status.
    int Admin(const std::string& command) const;
    // Adds a queue of that name (UTF-8) on the same backend; its status.
    int AddQueue(const std::string& name) const;
    // The document the server received as the job's first file (it keeps them).
    std::string ReceivedDocument(int job) const;
    // The PDF the backend wrote for the next job, waiting up to `seconds`; "" when none.
    std::string NextPdf(int seconds);
    const std::string& log() const { return log_; }

  private:
    TempFolder folder_;
    std::string socket_, out_, log_, backendConf_, uri_;
    int pid_ = -1;
    int seen_ = 0;
    bool ready_ = false;
};

}  // namespace testing_print
