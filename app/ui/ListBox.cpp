#include "ui/ListBox.h"

#include <QItemSelectionModel>

namespace ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A mouse press makes its row current before selecting it, the keys select
    // before making the row current: both signals are watched, and the row is
    // raised once it is both current and selected.
    connect(this, &QListWidget::currentRowChanged, this, [this] { selectionMoved(); });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { selectionMoved(); });
    // A click on the row already selected changes nothing, yet is a click.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int r = row(item);
        if (r >= 0 && !m_raisedByPress)
            raise(r);
        m_raisedByPress = false;
    });
}

int ListBox::selectedRow() const {
    const int r = currentRow();
    return r >= 0 && item(r)->isSelected() ? r : -1;
}

// Taking the focus makes a row current without selecting it: no click.
void ListBox::selectionMoved() {
    if (m_quiet)
        return;
    const int r = selectedRow();
    if (r < 0) {
        m_raised = -1;
        return;
    }
    if (r == m_raised)
        return;
    raise(r);
    if (m_mousePress)
        m_raisedByPress = true;
}

void ListBox::raise(int row) {
    m_raised = row;
    emit listClicked(row);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    m_raisedByPress = false;
    m_mousePress = true;
    QListWidget::mousePressEvent(event);
    m_mousePress = false;
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    if (QListWidgetItem* selected = currentItem())
        scrollToItem(selected);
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
        raise(row);
    else
        m_raised = -1;
}

void ListBox::setLines(const QStringList& lines) {
    m_quiet = true;
    setUpdatesEnabled(false);
    clear();
    addItems(lines);
    setCurrentRow(-1);
    setUpdatesEnabled(true);
    m_quiet = false;
    m_raised = -1;
}

} // namespace ui
