/*
 * Constructs the graph editor dialog, sets its title and size, and records it in fSVPGraph.
 */
#include "setup/USVPGraph.h"

#include "app/Shared.h"

TfSVPGraph::TfSVPGraph(QWidget* owner) : QDialog(owner, Qt::Dialog)
{
    fSVPGraph = this;
    setObjectName("fSVPGraph");
    setWindowTitle("SVP Profile Graph - Drag Points or Lasso Select");
    resize(900, 550);
}
