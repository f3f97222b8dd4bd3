#pragma once
// The day data folders of today.

// Creates, each only when missing and in this order, the data root, today's day
// folder and its "BVN", "LOG" and "SVP" folders (not "XYZ"), taking the date anew
// for every test and every creation. A creation that fails is not reported; an
// exception during the work is shown in a message box.
void CreateDataFolders();
