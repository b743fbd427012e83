#include "ui/ListBox.h"

namespace ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The keys move the selection: each move is a click. A mouse click is
    // raised once, when the button is released on the item (itemClicked), even
    // on the row already selected; the row change of its press is not raised again.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Taking the focus makes a row current without selecting it: no click.
        if (!m_quiet && !m_mousePress && row >= 0 && item(row)->isSelected())
            emit listClicked(row);
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int r = row(item);
        if (r >= 0)
            emit listClicked(r);
    });
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    m_mousePress = true;
    QListWidget::mousePressEvent(event);
    m_mousePress = false;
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
