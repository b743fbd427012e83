#include "ui/ListBox.h"

namespace ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_quiet && row >= 0)
            emit listClicked(row);
    });
    // A click on the row already selected changes no row but is still a click.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int r = row(item);
        if (r >= 0 && r == currentRow())
            emit listClicked(r);
    });
}

void ListBox::setListIndex(int row) {
    m_quiet = true;
    if (row < 0 || row >= count()) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(row);
    }
    m_quiet = false;
    if (row >= 0 && row < count())
        emit listClicked(row);
}

void ListBox::setLines(const QStringList& lines) {
    m_quiet = true;
    setUpdatesEnabled(false);
    clear();
    addItems(lines);
    setCurrentRow(-1);
    setUpdatesEnabled(true);
    m_quiet = false;
}

} // namespace ui
