#pragma once

// The window the program opens with: the activation's description, the
// register of activations, and the confirmation that opens the main window.
// It stays open for the whole run; the other windows read its fields.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class QGridLayout;
class QLineEdit;
class QPushButton;
class Saisie_QSO;
namespace ui {
class ListBox;
}

// The current text of the nine fields, as typed.
struct Activation {
    QString activeur;
    QString logger;
    QString numActivite;
    QString nomActivite;
    QString numCanton;
    QString numCP;
    QString nomCommune;
    QString typeActivite;
    QString dateActivite;
};

class Setup : public QWidget {
    Q_OBJECT
public:
    // The nine fields, top to bottom.
    enum Field {
        Activeur,
        Logger,
        Num_Activite,
        Nom_Activite,
        Num_Canton,
        Num_CP,
        Nom_Commune,
        Type_Activite,
        Date_Activite,
        FieldCount
    };
    using Texts = std::array<QString, FieldCount>;

    explicit Setup(QWidget* parent = nullptr);
    ~Setup() override;

    // Form_Load, then shown.
    void start();

    Activation activation() const;
    // The main window, once a confirmation has opened it.
    Saisie_QSO* mainWindow() const;

    // Field keys: the typed character's code, which the handler may replace or
    // set to 0 to swallow it.
    void Activeur_KeyPress(int& keyAscii);
    void Logger_KeyPress(int& keyAscii);
    void Num_Activite_KeyPress(int& keyAscii);
    void Nom_Activite_KeyPress(int& keyAscii);
    void Num_Canton_KeyPress(int& keyAscii);
    void Num_CP_KeyPress(int& keyAscii);
    void Nom_Commune_KeyPress(int& keyAscii);
    void Type_Activite_KeyPress(int& keyAscii);
    void Date_Activite_KeyPress(int& keyAscii);

    void Liste_Activite_Click(int row);
    void Supprimer_Click();
    void RAZ_Click();
    // The confirmation: stores the activation, finds or creates its log, opens the main window.
    void Saisie_des_QSO_Click();

    // Refills the list from the register.
    void Cherche_Num_Activite();
    // Loads the last register line of the reference into the fields; true when one matched.
    bool Cherche_Activite(const QByteArray& numActiv);
    // Adds or replaces the line in the register, then refills the list.
    void Ajout_Activite(const QByteArray& ligneActiv);
    // Asks, then deletes every line of the reference; resets the fields and refills the list.
    void Efface_Activite(const QByteArray& ligneActivite);
    // Empties the fields (the logger is kept) for a new activation.
    void RAZ_Setup();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildFieldColumn();
    void addLoggerFrame(QGridLayout* grid, int row);
    QWidget* buildListColumn();
    void setInitialState();
    void connectHandlers();
    void Form_Load();

    void fieldKeyPress(Field field, int& keyAscii);
    QString enterProblem(Field field) const;
    void moveOn(Field field);
    void enableForConfirmation();
    void refillList(bool tellFailure);

    Texts texts() const;
    QString confirmationProblem(const Texts& typed) const;
    void writeActivationSettings(const Texts& typed) const;
    bool registerActivation(const QByteArray& line, bool found);
    bool openLogFile(const QString& numActivite);
    void putBack(const Texts& typed);
    void openMainWindow();

    std::array<QLineEdit*, FieldCount> m_fields{};
    ui::ListBox* m_list = nullptr;
    QPushButton* m_supprimer = nullptr;
    QPushButton* m_raz = nullptr;
    QPushButton* m_saisie = nullptr;
    // The reference of each list entry, as the register holds it.
    QList<QByteArray> m_references;
    // The reference last picked in the list; a deletion does not clear it.
    QByteArray m_selection;
    QPointer<Saisie_QSO> m_main;
};
