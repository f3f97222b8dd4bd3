#pragma once
// Showing a folder or a file in the desktop's file browser. When the desktop
// cannot (no file browser registered, no launcher), the operator is told so with
// the path, in the language in use, instead of a trace on standard error.
#include <QString>

// Opens the folder in the file browser.
void OpenFolderInFileBrowser(const QString& folder);
// Opens the file browser on the file's folder with the file selected.
void ShowFileInFileBrowser(const QString& path);
