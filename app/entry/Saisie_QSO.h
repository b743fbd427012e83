#pragma once

// The main entry window: one QSO typed field by field from the keyboard, the
// list of the QSOs logged, the département tally, the clock and the menus.
//
// The window is thin: lines, checks, files and the tally come from the core
// (storage/LogFile, storage/FirstNames, storage/Tally, Sous_Programmes). The
// class body is split by theme:
//   Saisie_QSO.cpp              loading, list, tally, shared helpers
//   Saisie_QSO_Layout.cpp       controls and menus
//   Saisie_QSO_Menus.cpp        clock and menu items
//   Saisie_QSO_Indicatif.cpp    callsign entry and duplicate check
//   Saisie_QSO_Champs.cpp       keys of the other fields
//   Saisie_QSO_Enregistrement.cpp  recording and the resets after it
//   Saisie_QSO_Edition.cpp      edit, delete, recover, insert, cancel
//   Saisie_QSO_Cat.cpp          the transceiver's band and mode followed
//   Saisie_QSO_Aide.cpp         help in the pile-up: known calls, duplicate mark, rate

#include "entry/Clock.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class Select_QSO;
class Setup;
class Affiche_Log;
class Carte_Acti;
class Mise_a_Jour;
class Mode_Emploi;
class Pays_Cont;
class Recherche_Indicatif;
struct Activation;
namespace entry {
class CallIndexLoader;
}
namespace exports {
struct Outcome;
}
namespace ui {
class ListBox;
}
namespace cat {
class Follower;
}

class Saisie_QSO : public QMainWindow {
    Q_OBJECT
public:
    explicit Saisie_QSO(Setup* setup);
    ~Saisie_QSO() override;

    // Shows the window; the first time, runs Form_Load, later only brings it forward.
    void open();
    // The clock source; without a local-time function the local time is the
    // UTC time converted to the system's zone.
    void setClock(entry::Clock clock);

    // Loading, list and tally.
    void Form_Load();
    // Refills the list from the log (one read) and gives the next QSO number.
    int Charge_Liste_QSO();
    // The tally of the lines of the last load, or of a fresh read of the log.
    void Compte_Departements(const QList<QByteArray>& logLines);
    void Compte_Departements();
    // The tally asked by the map for its band and mode (stored forms): the
    // grid and total as always, the map's cells for that band and mode; gives
    // the number of contacted map cells.
    int Compte_Departements_Carte(const QByteArray& bande, const QByteArray& mode);

    // Clock.
    void Timer1_Timer();

    // Keys. KeyAscii / KeyCode: in and out, 0 swallows the key.
    void Indi_Q_KeyPress(int& KeyAscii);
    void Bande_Q_KeyDown(int& KeyCode);
    void Mode_Q_KeyDown(int& KeyCode);
    void Dpt_Q_KeyDown(int& KeyCode);
    void Prenom_Q_KeyDown(int& KeyCode);
    void QRKR_Q_KeyDown(int& KeyCode);
    void QRKE_Q_KeyDown(int& KeyCode);
    void Observation_Q_KeyDown(int& KeyCode);
    void Date_Q_KeyDown(int& KeyCode);
    void Heure_Q_KeyDown(int& KeyCode);
    void Mode_Q_Click();

    // Recording. Both return true once the log holds the QSO; on false the
    // operator has been told why and every field is kept.
    void Valide_Q_Click();
    bool Enregistre_QSO();
    bool Insertion_QSO();

    // The list and the buttons under it.
    void Liste_QSO_Click();
    void Edite_QSO_Click();
    void Efface_QSO_Click();
    void Recupere_Click();
    void Ajout_QSO_Click();
    void Annule_Q_Click();
    void Annule_Saisie();
    void Recherche_Click();

    // Menus.
    void Mnu_ADIF_Click();
    void Mnu_C_Trafic_Click();
    void Mnu_Quitter_Click();
    void Mnu_UTC_Oui_Click();
    void Mnu_UTC_Non_Click();
    void Mnu_Diff_Oui_Click();
    void Mnu_Diff_Non_Click();
    void Mnu_Refrappe_Oui_Click();
    void Mnu_Refrappe_Non_Click();
    void Mnu_Imp_Log_Click();
    void Mnu_Apercu_Log_Click();
    void Mnu_Enr_Log_Click();
    void Mnu_Aff_Log_Click();
    void Mnu_Pays_Contacte_Click();
    void Mnu_Etiquettes_Click();
    void Mnu_Dpt_Cont_Click();
    void Mnu_Historique_Click();
    void Mnu_Mode_Emploi_Click();
    void Mnu_Maj_Click();
    void Mnu_A_Propos_Click();

    // Transceiver (Saisie_QSO_Cat.cpp): its readings choose the band and mode.
    void Mnu_Transceiver_Click();
    void Cat_Lecture(qint64 hz, const QString& mode);
    void Cat_Sans_Reponse(const QString& why);
    cat::Follower* follower() const { return m_rig; }

    // The window's state, for the windows that read it and for tests.
    bool modeEdition() const { return m_modeEdition; }
    bool modeInsertion() const { return m_modeInsertion; }
    bool champEfface() const { return m_champEfface; }
    bool prenomAbsent() const { return m_prenomAbsent; }
    QString dateJour() const { return m_dateJour; }
    QString ligneListe() const { return m_ligneListe; }
    QByteArray qsoSelectionne() const { return m_qsoSelectionne; }
    QByteArray qsoEdite() const { return m_qsoEdite; }
    QByteArray qsoEfface() const { return m_qsoEfface; }
    // The log lines of the last load, in list order.
    const QList<QByteArray>& logLines() const { return m_lines; }
    // The map cells of the last tally (contacted or not) and their count.
    const std::array<bool, 100>& mapCells() const { return m_mapCells; }
    int nbCarte() const { return m_nbCarte; }
    // The view windows while they are open (null otherwise).
    Recherche_Indicatif* rechercheOuverte() const;
    Affiche_Log* afficheLogOuvert() const;
    Carte_Acti* carteOuverte() const;
    Pays_Cont* paysOuvert() const;
    Mise_a_Jour* miseAJourOuverte() const;
    Mode_Emploi* modeEmploiOuvert() const;

    // Help in the pile-up (Saisie_QSO_Aide.cpp).
    void Mnu_Master_SCP_Click();
    // True once the known callsigns are indexed and shown while typing.
    bool indicatifsConnusPrets() const;

protected:
    void closeEvent(QCloseEvent* event) override;

    // The least width of the remarks field, alone and beside the date and time.
    static constexpr int kRemarksWidth = 240;
    static constexpr int kRemarksWidthWithDate = 120;

private:
    // A check: the message refusing the field, or an empty text.
    using Check = std::function<QString()>;

    // Layout (Saisie_QSO_Layout.cpp).
    void buildWindow();
    QWidget* buildHeading();
    QWidget* buildEntryRow();
    QWidget* buildButtons();
    QWidget* buildList();
    QWidget* buildTally();
    void buildMenus();
    QAction* menuItem(QMenu* menu, const QString& name, const QString& caption,
                      void (Saisie_QSO::*handler)());
    void connectKeys();
    void connectEscape();
    void setInitialState();

    // Transceiver (Saisie_QSO_Cat.cpp).
    QWidget* buildCat(QWidget* parent);
    void startCat();
    bool catWaits() const;
    bool bandOrModeInUse() const;
    bool followBand(const QString& item);
    bool followMode(const QString& mode);

    // Loading (Saisie_QSO.cpp).
    void reloadActivation();
    void fitScreen();
    void keepInsideScreen();
    void placeTallyCells(int columns);
    void fillLists();
    void selectStoredModeAndBand();
    void showHeadings(const Activation& a);
    std::optional<QList<QByteArray>> readLog();
    std::optional<QByteArray> readLogContent();
    bool logUsable();
    bool logReadable();
    QString reference() const;
    void applyTally(const QList<QByteArray>& logLines, const QByteArray& mapBand, const QByteArray& mapMode);
    QString logPath() const;
    QByteArray bandStored() const;
    QByteArray modeStored() const;

    // Shared helpers (Saisie_QSO.cpp).
    void setCurrent(QWidget* field);
    void focusField(QWidget* field);
    void setWaiting(QWidget* field);
    void goTo(QWidget* next);
    void setReports();
    void showDateTime(bool visible);
    void selectLastItem();
    void applyRetype(QLineEdit* field);
    bool deferred() const;
    bool modeIsCw() const;
    void tellFailure(int code, const QString& path);
    void showOutcome(const exports::Outcome& outcome);
    // The printed log's lines, read afresh; nothing when the log cannot be read (the operator is told).
    std::optional<QList<QByteArray>> printoutLines();

    // Callsign (Saisie_QSO_Indicatif.cpp).
    void Indi_Q_Enter();
    bool stoppedByDuplicateCheck();
    void lookUpFirstName();
    void routeCallsign();

    // Fields (Saisie_QSO_Champs.cpp).
    // True when Enter accepted the field.
    bool fieldKeyDown(int& KeyCode, QLineEdit* field, const Check& onRecord, const Check& onEnter,
                      QWidget* next);
    void recordingKey(int& KeyCode, const Check& onRecord);
    bool enterKey(int& KeyCode, QLineEdit* field, const Check& onEnter, QWidget* next);
    QWidget* afterObservations() const;
    QString dateRefusal(const QString& message);
    QString timeRecordingRefusal() const;

    // Recording (Saisie_QSO_Enregistrement.cpp).
    struct Refusal {
        QString message;
        QWidget* field = nullptr;
    };
    Refusal recordingRefusal(bool typedDateTime) const;
    bool refuseRecording(bool typedDateTime);
    QByteArray buildQsoLine(const QString& date, const QString& time);
    QByteArray directoryLine() const;
    bool writeQso(const std::function<int()>& writeLog);
    bool recordEntry();
    QString liveTime() const;
    void restoreDirectory(const QString& path, bool existed, const QByteArray& content);
    void tellDirectoryNotUpdated(int code);
    void resetEntry(bool defaultReports);
    void resetAfterKey();
    void resetAfterRecording();
    void incrementNum();

    // Editing (Saisie_QSO_Edition.cpp).
    // A band or mode list's text, list index and stored setting.
    struct Choice {
        int index = -1;
        QString text;
        QString setting;
    };
    static Choice choiceOf(const QComboBox* list, const QString& key, const QString& fallback);
    static void restoreChoice(QComboBox* list, const Choice& choice, const QString& key,
                              const QString& fallback);
    bool selectionInList() const;
    void rememberBeforeEdit();
    void restoreAfterEdit();
    void loadForEdit(const QByteArray& line, int number);
    void deleteLine(int index, const QByteArray& line);
    bool recoverLine(const QByteArray& line);
    QString recoverQuestion(const QByteArray& line) const;

    // Help in the pile-up (Saisie_QSO_Aide.cpp).
    QWidget* buildAideIndicatif(QWidget* parent);
    QWidget* buildCadence(QWidget* parent);
    void connectAide();
    void startIndicatifsConnus();
    void Aide_Indicatif();
    void Affiche_Cadence();
    void afterLogLoaded();
    bool rappelIndicatifDeBase();
    void apprendIndicatif();
    entry::CallIndexLoader* m_indicatifsConnus = nullptr;
    QLabel* Indicatifs_Connus = nullptr;
    QLabel* Doublon_Q = nullptr;
    QLabel* Cadence = nullptr;

    Setup* m_setup;
    entry::Clock m_clock = entry::Clock::system();
    bool m_loaded = false;

    // Entry flags and remembered lines.
    bool m_modeEdition = false;
    bool m_modeInsertion = false;
    bool m_champEfface = false;
    bool m_prenomAbsent = false;
    QString m_dateJour;
    QString m_ligneListe;
    QByteArray m_qsoSelectionne;
    int m_numeroSelectionne = 0;
    // The line an edit replaces: the one chosen when "Editer un QSO" was
    // pressed, and its number (its place in the log).
    QByteArray m_qsoEdite;
    int m_numeroEdite = 0;
    QByteArray m_qsoEfface;
    // The band and mode in use when the edit began: the edit shows the edited
    // QSO's, the next QSOs are on these again.
    Choice m_bandeAvantEdition;
    Choice m_modeAvantEdition;
    // Likewise the date and time fields.
    QString m_dateAvantEdition;
    QString m_heureAvantEdition;
    // The reference of the log shown, and whether that log could not be read
    // last time (entry waits until it can).
    QString m_referenceChargee;
    bool m_logIllisible = false;

    // The label selection window, created on first use.
    std::unique_ptr<Select_QSO> m_selectQso;

    // The log as last loaded, and the tally's map cells.
    QList<QByteArray> m_lines;
    std::array<bool, 100> m_mapCells{};
    int m_nbCarte = 0;

    // The view windows, each open at most once.
    QPointer<Recherche_Indicatif> m_recherche;
    QPointer<Affiche_Log> m_afficheLog;
    QPointer<Carte_Acti> m_carte;
    QPointer<Pays_Cont> m_pays;
    QPointer<Mise_a_Jour> m_miseAJour;
    QPointer<Mode_Emploi> m_modeEmploi;
    // The transceiver: its follower, the band and mode it last asked for.
    cat::Follower* m_rig = nullptr;
    QString m_catBand;
    QString m_catMode;
    QPointer<QWidget> m_transceiver;
    QWidget* m_catRow = nullptr;
    QLabel* Frequence_Cat = nullptr;
    QLabel* Etat_Cat = nullptr;

    // The list and the tally side by side, or one above the other on a small screen.
    QBoxLayout* m_bottom = nullptr;
    QGridLayout* m_tallyGrid = nullptr;
    QBoxLayout* m_tallyBox = nullptr;

    // Controls, named as on screen.
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Status = nullptr;
    QLabel* Entete = nullptr;
    QLineEdit* Num_Q = nullptr;
    QLineEdit* Indi_Q = nullptr;
    QLineEdit* Dpt_Q = nullptr;
    QLineEdit* Prenom_Q = nullptr;
    QLineEdit* QRKR_Q = nullptr;
    QLineEdit* QRKE_Q = nullptr;
    QLineEdit* Observation_Q = nullptr;
    QLineEdit* Date_Q = nullptr;
    QLineEdit* Heure_Q = nullptr;
    QComboBox* Bande_Q = nullptr;
    QComboBox* Mode_Q = nullptr;
    QLineEdit* Tot_Depa = nullptr;
    std::array<QLineEdit*, 98> Dpt{};
    ui::ListBox* Liste_QSO = nullptr;
    QPushButton* Valide_Q = nullptr;
    QPushButton* Annule_Q = nullptr;
    QPushButton* Edite_QSO = nullptr;
    QPushButton* Efface_QSO = nullptr;
    QPushButton* Recupere = nullptr;
    QPushButton* Ajout_QSO = nullptr;
    QPushButton* Recherche = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* Mnu_UTC_Oui = nullptr;
    QAction* Mnu_UTC_Non = nullptr;
    QAction* Mnu_Diff_Oui = nullptr;
    QAction* Mnu_Diff_Non = nullptr;
    QAction* Mnu_Refrappe_Oui = nullptr;
    QAction* Mnu_Refrappe_Non = nullptr;
};
