#pragma once

// A list box whose selection, set by the program or by the operator (mouse or
// keys), always raises its click handling, as the windows expect of a list.

#include <QListWidget>

namespace ui {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Selects the row (-1 for none) and raises listClicked for it, even when it
    // was already selected.
    void setListIndex(int row);
    int listIndex() const { return currentRow(); }
    // Clears and refills the list in one go; nothing is selected afterwards and
    // no click is raised.
    void setLines(const QStringList& lines);

signals:
    void listClicked(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_quiet = false;
    bool m_mousePress = false;
};

} // namespace ui
