// The file list's size and date columns in French: Qt writes them in the system's locale
// ("3.71 KiB", "30 Dec 2026"), the program speaks French whatever that locale is.
#pragma once

class QFileDialog;

namespace platform::commdlg {

// Puts a proxy in front of the dialog's file model that writes sizes and dates the French
// way ("3,71 Kio", "30/12/2026 09:25"); everything else passes through unchanged. The
// dialog owns the proxy.
void ShowColumnsInFrench(QFileDialog& dialog);

}  // namespace platform::commdlg
