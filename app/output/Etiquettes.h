#pragma once

// The QSL label window: sheet format, text model, the station printed on
// every label, the pause after each sheet, and the print run of the QSOs
// chosen in the selection window. "Aperçu" shows the same run on screen.

#include "output/Exports.h"
#include "output/Labels.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Etiquettes : public QWidget {
    Q_OBJECT
public:
    // The chosen entries, read at each run.
    using SelectionSource = std::function<QList<QByteArray>()>;
    using DescriptionSource = std::function<exports::Description()>;

    Etiquettes(SelectionSource selection, DescriptionSource description, QWidget* parent = nullptr);
    ~Etiquettes() override;

    // Loads and shows the window; when it is already open, only brings it forward.
    void open();
    void Form_Load();

    void Imprime_Click();
    void Apercu_Click();

    // The longest texts accepted in RxTx and Antenne.
    static constexpr int kRxTxMax = 15;
    static constexpr int kAntenneMax = 13;

private:
    void buildControls();
    QWidget* buildFormats();
    QWidget* buildModels();
    QWidget* buildStation();
    QWidget* buildImpression();

    // The station texts refused with a message, or accepted.
    bool stationAccepted();
    // The run's sheets; nothing (the operator told) when no QSO is chosen.
    bool composeRun(QList<labels::SheetLines>& sheets);
    labels::Sheet sheet() const;
    labels::Model model() const;
    labels::Common common() const;
    QString question() const;
    QString documentName() const;

    SelectionSource m_selection;
    DescriptionSource m_description;

    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 4> m_formats{};
    QRadioButton* Etiqu_1 = nullptr;
    QRadioButton* Etiqu_2 = nullptr;
    QRadioButton* Etiqu_3 = nullptr;
    QRadioButton* Etiqu_4 = nullptr;
    QRadioButton* Type_1 = nullptr;
    QRadioButton* Type_2 = nullptr;
    QLineEdit* RxTx = nullptr;
    QLineEdit* Antenne = nullptr;
    QCheckBox* Arret_Imp = nullptr;
    QPushButton* Imprime = nullptr;
    QPushButton* Apercu = nullptr;
};
