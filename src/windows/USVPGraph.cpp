#include "windows/USVPGraph.h"

#include "windows/Forms.h"

TfSVPGraph::TfSVPGraph(QWidget* owner) : QDialog(owner, Qt::Dialog)
{
    fSVPGraph = this;
    setObjectName("fSVPGraph");
    setWindowTitle("SVP Profile Graph - Drag Points or Lasso Select");
    resize(900, 550);
}
