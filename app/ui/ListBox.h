#pragma once

// A list box whose selection is what the windows act on: every change of the
// selected row, whatever made it (a mouse press, even one released outside
// the list, a drag, the arrow keys, the program), raises its click handling,
// as does a click on the row already selected.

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
    // The row shown selected, or -1.
    int selectedRow() const;
    // Clears and refills the list in one go; nothing is selected afterwards and
    // no click is raised.
    void setLines(const QStringList& lines);

signals:
    void listClicked(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The selected row stays in sight when the list changes size (the window
    // is laid out after the last QSO was selected, or fitted to the screen).
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectionMoved();
    void raise(int row);

    bool m_quiet = false;
    bool m_mousePress = false;
    // The press under way (or last) has already raised the click of its row.
    bool m_raisedByPress = false;
    // The row last raised; a new selection of another row raises again.
    int m_raised = -1;
};

} // namespace ui
