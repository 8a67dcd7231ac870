/*
 * Runs the installer's main window. The constructor sets the dialog and exit hooks and builds the
 * widgets. FormCreate then asks for the agreement, fills in the versions, drives and default
 * target folder, and shows the edition choice when ASENNUS.INI asks for it; it turns the install
 * button into an exit button when the program file is not in the source folder. The drive box and
 * folder list browse folders, and a click puts a folder into the path line. The install button
 * runs TAsennus with this window's dialogs and progress memo as callbacks; m_exitButton switches
 * that button to ending the installer.
 */
#include "asennus.h"
#include "asennusajo.h"
#include "kuvakedlg.h"
#include "sopimus.h"
#include "vahvistusdlg.h"
#include "versioteksti.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

namespace
{

const QColor kGrey(205, 205, 205);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
// The window's size, set in FormCreate. The header picture is 16 pixels narrower to fit the
// 8-pixel layout margins on each side.
constexpr int kClientWidth = 600;
constexpr int kClientHeight = 407;

// The picture at the top: the program's name on a blue band.
QPixmap HeaderPicture(int width, int height)
{
    // The pixmap starts uninitialised; the fillRect below covers all of it with a left-to-right
    // blue gradient.
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0, QColor(0, 119, 168));
    band.setColorAt(1, QColor(0, 174, 239));
    painter.fillRect(picture.rect(), band);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"));
    // The title is half the height, bottom-aligned in the upper two-thirds; the subtitle is a
    // sixth of the height, in the lower third. At 60 pixels this gives a 30-pixel title above y 40
    // and a 10-pixel subtitle below it.
    title.setPixelSize(height / 2);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(16, 0, width - 32, height * 2 / 3), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("Pelmaro3"));
    QFont subtitle(QStringLiteral("Arial"));
    subtitle.setPixelSize(height / 6);
    painter.setFont(subtitle);
    painter.drawText(QRect(18, height * 2 / 3, width - 32, height / 3),
                     Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Kirjanpito-ohjelma ammatinharjoittajille"));
    return picture;
}

// Works on a copy, so the font keeps every attribute but its weight.
QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Returns only volumes that are valid, ready and writable, sorted case-insensitively. The
// constructor makes this function the source of MountedVolumes.
QStringList WritableVolumeRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly())
            roots.append(volume.rootPath());
    }
    roots.sort(Qt::CaseInsensitive);
    return roots;
}

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent)
{
    // Each dialog is shown through one of these function members; by default each runs its dialog
    // modally with exec and returns the result.
    ShowAgreement = [](TfrmSopimusDlg& dialog) { return dialog.exec(); };
    ShowConfirm = [](TfrmVahvistusDlg& dialog) { return dialog.exec(); };
    ShowShortcutChoice = [](TfrmKuvakeDlg& dialog) { return dialog.exec(); };
    Exit = [this] {
        close();
        // Queued: the start-up may end the installer before the event loop runs.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    MountedVolumes = &WritableVolumeRoots;
    BuildWindow();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildWindow()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Asennus"));

    imgKuva = new QLabel(this);
    imgKuva->setObjectName(QStringLiteral("imgKuva"));
    imgKuva->setPixmap(HeaderPicture(kClientWidth - 16, 60));
    // Both version labels are children of the header label. They sit on the picture through their
    // own layout, pushed right by its stretch, and get their texts in FormCreate.
    lblPM3versio = new QLabel(imgKuva);
    lblPM3versio->setObjectName(QStringLiteral("lblPM3versio"));
    lblPM3versio->setToolTip(QStringLiteral("Asennettavan Pelmaro 3:n versio"));
    lblPM3versio->setFont(Bold(lblPM3versio->font()));
    lblVersio = new QLabel(imgKuva);
    lblVersio->setObjectName(QStringLiteral("lblVersio"));
    lblVersio->setToolTip(QStringLiteral("Asennusohjelman versio"));
    // White text, so it reads on the blue band.
    for (QLabel* label : {lblPM3versio, lblVersio}) {
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(white);
    }
    auto* versions = new QHBoxLayout(imgKuva);
    versions->setContentsMargins(0, 6, 12, 6);
    versions->addStretch();
    versions->addWidget(lblPM3versio, 0, Qt::AlignTop);
    versions->addWidget(lblVersio, 0, Qt::AlignTop);

    lblKohde = new QLabel(QStringLiteral("Pelmaro3 asennetaan  kansioon:"), this);
    lblKohde->setObjectName(QStringLiteral("lblKohde"));
    edtToPath = new QLineEdit(this);
    edtToPath->setObjectName(QStringLiteral("edtToPath"));
    dcbLevy = new QComboBox(this);
    dcbLevy->setObjectName(QStringLiteral("dcbLevy"));
    lbxDirectory = new QListWidget(this);
    lbxDirectory->setObjectName(QStringLiteral("lbxDirectory"));
    lblOhje = new QLabel(QStringLiteral("Voit halutessasi vaihtaa kohdekansion valitsemalla sen "
                                        "listasta tai kirjoittamalla sen yllä olevalle riville."),
                         this);
    lblOhje->setObjectName(QStringLiteral("lblOhje"));
    lblOhje->setWordWrap(true);

    gbxAsennusversio = new QGroupBox(QStringLiteral("Valitse asennusversio"), this);
    gbxAsennusversio->setObjectName(QStringLiteral("gbxAsennusversio"));
    rbtRVL = new QRadioButton(QStringLiteral("Ravuliversio "), gbxAsennusversio);
    rbtRVL->setObjectName(QStringLiteral("rbtRVL"));
    rbtEiAlv = new QRadioButton(QStringLiteral("Ei ALV-versio"), gbxAsennusversio);
    rbtEiAlv->setObjectName(QStringLiteral("rbtEiAlv"));
    rbtALV = new QRadioButton(QStringLiteral("ALV-versio"), gbxAsennusversio);
    rbtALV->setObjectName(QStringLiteral("rbtALV"));
    auto* editions = new QVBoxLayout(gbxAsennusversio);
    for (QRadioButton* button : {rbtRVL, rbtEiAlv, rbtALV}) {
        editions->addWidget(button);
        // A click on any of the three enables the install button through rbtAsennustyyppiClick.
        connect(button, &QRadioButton::clicked, this, &TfrmMain::rbtAsennustyyppiClick);
    }
    editions->addStretch();
    // Stays hidden until FormCreate finds versiovalinta set to 1 in ASENNUS.INI.
    gbxAsennusversio->hide();

    cmdAsenna = new QPushButton(QStringLiteral("Asenna"), this);
    cmdAsenna->setObjectName(QStringLiteral("cmdAsenna"));
    // Disabled at first. It is enabled only by an edition click, by a path change after an edition
    // is chosen, or by MakeExitButton.
    cmdAsenna->setEnabled(false);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    mmoEdistyminen = new QPlainTextEdit(this);
    mmoEdistyminen->setObjectName(QStringLiteral("mmoEdistyminen"));
    mmoEdistyminen->setReadOnly(true);
    mmoEdistyminen->setFrameShape(QFrame::NoFrame);
    mmoEdistyminen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only a vertical scroll bar: long paths wrap.
    mmoEdistyminen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoEdistyminen->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    connect(edtToPath, &QLineEdit::textChanged, this, &TfrmMain::edtToPathChange);
    connect(lbxDirectory, &QListWidget::itemClicked, this, &TfrmMain::lbxDirectoryClick);
    connect(lbxDirectory, &QListWidget::itemActivated, this, &TfrmMain::lbxDirectoryOpen);
    // FillDrives and ShowFolder block this box's signals while they change it, so dcbLevyChange
    // runs only when the user picks a drive.
    connect(dcbLevy, &QComboBox::currentIndexChanged, this, &TfrmMain::dcbLevyChange);
    connect(cmdAsenna, &QPushButton::clicked, this, &TfrmMain::cmdAsennaClick);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(lblKohde);
    pathRow->addWidget(edtToPath, 1);
    auto* folders = new QVBoxLayout;
    folders->addWidget(dcbLevy);
    folders->addWidget(lbxDirectory, 1);
    folders->addWidget(lblOhje);
    auto* choice = new QVBoxLayout;
    choice->addWidget(gbxAsennusversio);
    choice->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(folders, 1);
    middle->addLayout(choice);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(lblMsg, 1);
    buttonRow->addWidget(cmdAsenna);
    // The folder list and the memo share the height that the fixed rows leave.
    for (QWidget* shared :
         {static_cast<QWidget*>(lbxDirectory), static_cast<QWidget*>(mmoEdistyminen)})
        shared->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(imgKuva);
    layout->addLayout(pathRow);
    // Stretch 5 against 3: the folder area and the memo split the height left by the fixed rows in
    // that ratio.
    layout->addLayout(middle, 5);
    layout->addLayout(buttonRow);
    layout->addWidget(mmoEdistyminen, 3);
}

void TfrmMain::FormCreate()
{
    // The agreement comes before everything else; declining it calls ExitInstaller.
    if (!ConfirmAgreement())
        ExitInstaller();
    setWindowTitle(QStringLiteral("Pelmaro3:n asennus"));
    // The source folder is the current folder, put through WithSlash so that file names can be
    // joined to it below.
    SourceFolder = WithSlash(QDir::currentPath());

    QString version;
    // One variable serves both calls and each call fills it anew; a failed call leaves its label
    // empty.
    lblPM3versio->setText(GetFileVersionText(PelmaroFileName(), version)
                              ? QStringLiteral("PM3, v.") + version.trimmed()
                              : QString());
    lblVersio->setText(GetFileVersionText(AsennusFileName(), version)
                           ? QStringLiteral("(aov.") + version + QLatin1Char(')')
                           : QString());

    edtToPath->setText(Native(DefaultTargetFolder()));
    FillDrives();
    // The list opens on the default folder's parent, so the default folder, if it exists, appears
    // among that parent's subfolders.
    ShowFolder(QFileInfo(DefaultTargetFolder()).path());
    QPalette grey = palette();
    grey.setColor(QPalette::Window, kGrey);
    setPalette(grey);
    // autoFillBackground makes the widget paint its palette's Window colour itself.
    setAutoFillBackground(true);
    QPalette memo = mmoEdistyminen->palette();
    memo.setColor(QPalette::Base, kGrey);
    mmoEdistyminen->setPalette(memo);
    ShowInstallMessage(QStringLiteral("Valitse asennusversio!"), kGreen);
    resize(kClientWidth, kClientHeight);
    // Centres the window on the primary screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Settings =
        TAsennusIni(SourceFolder + ResolveEntry(SourceFolder, QStringLiteral("ASENNUS.INI")));
    // A missing key reads as "0", so the edition box stays hidden unless the file asks for it.
    if (Settings
            .ReadString(QStringLiteral("MAIN"), QStringLiteral("versiovalinta"),
                        QStringLiteral("0"))
            .trimmed() == QLatin1String("1"))
        gbxAsennusversio->show();

    // Checks the name that ResolveEntry gives for the program file in the source folder. Without
    // that file nothing can be installed, so only leaving is offered.
    if (!QFileInfo::exists(SourceFolder + ResolveEntry(SourceFolder, PelmaroFileName()))) {
        MakeExitButton(QStringLiteral("Poistu asennuksesta"));
        ShowInstallMessage(QStringLiteral("Asennusohjelma ei löydä asennuksessa tarvittavia "
                                          "komponentteja - eikä asennusta voida jatkaa!"),
                           kRed);
    }
}

// True only when the dialog ends Accepted; any other result counts as declining.
bool TfrmMain::ConfirmAgreement()
{
    TfrmSopimusDlg dialog(this);
    // The window is not shown yet; it will stand centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    return ShowAgreement(dialog) == QDialog::Accepted;
}

void TfrmMain::ShowInstallMessage(const QString& text, const QColor& colour)
{
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, colour);
    lblMsg->setPalette(palette);
    lblMsg->setText(text.trimmed());
}

bool TfrmMain::ConfirmChartReplace()
{
    TfrmVahvistusDlg dialog(this);
    dialog.setWindowTitle(QStringLiteral("Tilikartan korvaaminen"));
    dialog.cmdKylla->setText(QStringLiteral("Korvaa tilikartta uudella"));
    dialog.cmdEi->setText(QStringLiteral("Säilytä vanha tilikartta"));
    dialog.SetMessage({QStringLiteral("Kopioidaanko uusi tilikartta nykyisen päälle?"),
                       QStringLiteral("Mikäli valitset päällekirjoituksen ja olet muokannut "
                                      "vanhaa tilikarttaa, tarkasta ja korjaa asennuksen "
                                      "jälkeen tilikartta ajan tasalle.")});
    dialog.setGeometry(10, 10, 560, 130);
    // Accepted means replace the chart; any other result keeps the old one.
    return ShowConfirm(dialog) == QDialog::Accepted;
}

bool TfrmMain::ConfirmOwnFileReplace(const QString& destination)
{
    // The file name alone, compared case-insensitively, selects the account-group texts; any other
    // file gets the settings texts.
    const bool groups = QFileInfo(destination)
                            .fileName()
                            .compare(QLatin1String("tiliryhma.pm3"), Qt::CaseInsensitive) == 0;
    TfrmVahvistusDlg dialog(this);
    if (groups) {
        dialog.setWindowTitle(QStringLiteral("Tiliryhmien korvaaminen"));
        dialog.cmdKylla->setText(QStringLiteral("Korvaa tiliryhmät uusilla"));
        dialog.cmdEi->setText(QStringLiteral("Säilytä vanhat tiliryhmät"));
        dialog.SetMessage({QStringLiteral("Kopioidaanko uudet tiliryhmät nykyisten päälle?"),
                           QStringLiteral("Päällekirjoitus hävittää itse lisätyt ja muutetut "
                                          "tiliryhmät.")});
    } else {
        dialog.setWindowTitle(QStringLiteral("Asetusten korvaaminen"));
        dialog.cmdKylla->setText(QStringLiteral("Korvaa asetukset uusilla"));
        dialog.cmdEi->setText(QStringLiteral("Säilytä vanhat asetukset"));
        dialog.SetMessage({QStringLiteral("Kopioidaanko uusi asetustiedosto nykyisen päälle?"),
                           QStringLiteral("Päällekirjoitus palauttaa ohjelman asetukset "
                                          "(viimeksi avattu yritys, värit, ikkunan koko) "
                                          "oletuksiin.")});
    }
    // Keeping is the answer of Enter and of a closed dialog.
    dialog.cmdEi->setDefault(true);
    dialog.cmdEi->setFocus();
    dialog.setGeometry(10, 10, 560, 130);
    return ShowConfirm(dialog) == QDialog::Accepted;
}

// Passes the dialog's result to TAsennus unchanged.
int TfrmMain::AskShortcuts()
{
    TfrmKuvakeDlg dialog(this);
    return ShowShortcutChoice(dialog);
}

void TfrmMain::ExitInstaller()
{
    // Ended is set first and stays set whatever the Exit hook does.
    Ended = true;
    Exit();
}

// The three radio buttons share one parent, so Qt lets at most one be checked; the result is None
// until the user picks one.
TAsennusversio TfrmMain::Edition() const
{
    if (rbtRVL->isChecked())
        return TAsennusversio::Ravuli;
    if (rbtEiAlv->isChecked())
        return TAsennusversio::EiAlv;
    if (rbtALV->isChecked())
        return TAsennusversio::Alv;
    return TAsennusversio::None;
}

// Each item's data keeps the root as the volume gave it, while the shown text is its native form.
QStringList TfrmMain::DriveRoots() const
{
    QStringList roots;
    for (int i = 0; i < dcbLevy->count(); ++i)
        roots.append(dcbLevy->itemData(i).toString());
    return roots;
}

void TfrmMain::FillDrives()
{
    // Blocked, so clearing and refilling the box do not call dcbLevyChange and redraw the list.
    const QSignalBlocker blocker(dcbLevy);
    dcbLevy->clear();
    for (const QString& root : MountedVolumes())
        dcbLevy->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), Native(root), root);
}

void TfrmMain::ShowFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // The drive the folder is on: the longest root that holds it.
    int drive = -1;
    qsizetype longest = -1;
    for (int i = 0; i < dcbLevy->count(); ++i) {
        const QString root = QDir::cleanPath(dcbLevy->itemData(i).toString());
        // The added slash stops a sibling from counting: /media/usb2 is not under /media/usb.
        // Roots / and /media/usb both hold /media/usb/x, and the longer one wins.
        const bool holds = path == root || path.startsWith(WithSlash(root));
        if (holds && root.size() > longest) {
            drive = i;
            longest = root.size();
        }
    }
    // When no drive holds the path, the path's own root is used and the box shows no selection
    // (index -1).
    const QString root =
        drive >= 0 ? QDir::cleanPath(dcbLevy->itemData(drive).toString()) : QDir(path).rootPath();
    {
        const QSignalBlocker blocker(dcbLevy);
        dcbLevy->setCurrentIndex(drive);
    }

    lbxDirectory->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The folder's way down from the drive root, then its subfolders.
    QStringList chain{root};
    const QString rest = path.mid(WithSlash(root).size());
    if (path != root) {
        QString at = root;
        // For C:/Ohjelmat/Pelmaro the chain is C:/, C:/Ohjelmat, C:/Ohjelmat/Pelmaro.
        for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            at = WithSlash(at) + part;
            chain.append(at);
        }
    }
    qsizetype depth = 0;
    for (const QString& step : chain) {
        const QString name = depth == 0 ? Native(step) : QFileInfo(step).fileName();
        // Each level adds two blanks of indent. The root shows as a whole native path and the
        // others by name only; each item's data holds its full path.
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name);
        item->setData(Qt::UserRole, step);
        lbxDirectory->addItem(item);
        ++depth;
    }
    // Lists the subfolders of the last folder in the chain, one level deeper, sorted by name
    // case-insensitively.
    const QStringList children =
        QDir(chain.last())
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + child);
        item->setData(Qt::UserRole, WithSlash(chain.last()) + child);
        lbxDirectory->addItem(item);
    }
    // Selects the folder itself, the last row of the chain.
    lbxDirectory->setCurrentRow(int(chain.size()) - 1);
}

void TfrmMain::AddProgressLine(const QString& text, bool error)
{
    QTextCursor cursor(mmoEdistyminen->document());
    cursor.movePosition(QTextCursor::End);
    // A new block is started only after existing text, so the memo has no empty first line.
    if (!mmoEdistyminen->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    // Errors are red; other lines use the window's text colour.
    format.setForeground(error ? kRed : palette().color(QPalette::Text));
    cursor.insertText(text, format);
    mmoEdistyminen->ensureCursorVisible();
}

void TfrmMain::rbtAsennustyyppiClick()
{
    cmdAsenna->setEnabled(true);
}

void TfrmMain::edtToPathChange()
{
    // Before an edition is chosen, a path change does nothing; after that, a blank path disables
    // the button.
    if (Edition() == TAsennusversio::None)
        return;
    cmdAsenna->setEnabled(!edtToPath->text().trimmed().isEmpty());
}

void TfrmMain::lbxDirectoryClick(QListWidgetItem* item)
{
    if (!item)
        return;
    // A single click puts into the path line the folder that FolderClickTarget gives for the item
    // and the drive roots; activating an item opens it in the list instead.
    edtToPath->setText(
        Native(FolderClickTarget(item->data(Qt::UserRole).toString(), DriveRoots())));
}

void TfrmMain::lbxDirectoryOpen(QListWidgetItem* item)
{
    if (!item)
        return;
    ShowFolder(item->data(Qt::UserRole).toString());
}

void TfrmMain::dcbLevyChange()
{
    // The data is empty when the box has no selection, as after ShowFolder sets index -1.
    const QString root = dcbLevy->currentData().toString();
    if (!root.isEmpty())
        ShowFolder(root);
}

void TfrmMain::MakeExitButton(const QString& caption)
{
    // From here on cmdAsennaClick ends the installer instead of installing.
    m_exitButton = true;
    cmdAsenna->setText(caption);
    cmdAsenna->setFont(Bold(cmdAsenna->font()));
    cmdAsenna->setEnabled(true);
    lbxDirectory->setEnabled(false);
    edtToPath->setEnabled(false);
}

void TfrmMain::cmdAsennaClick()
{
    if (m_exitButton) {
        ExitInstaller();
        return;
    }
    // Each attempt starts with an empty memo and message.
    mmoEdistyminen->clear();
    ShowInstallMessage(QString(), kGreen);
    TAsennus installation(SourceFolder, Edition());
    // TAsennus reports and asks through these callbacks, so its lines and questions appear in this
    // window.
    installation.Line = [this](const QString& text, bool error) { AddProgressLine(text, error); };
    installation.ConfirmChartReplace = [this] { return ConfirmChartReplace(); };
    installation.ConfirmOwnFileReplace = [this](const QString& destination) {
        return ConfirmOwnFileReplace(destination);
    };
    installation.AskShortcuts = [this] { return AskShortcuts(); };
    // Folders that are set here are passed on; unset ones leave TAsennus its own.
    if (DesktopFolder)
        installation.DesktopFolder = DesktopFolder;
    if (StartMenuFolder)
        installation.StartMenuFolder = StartMenuFolder;

    switch (installation.Install(edtToPath->text())) {
    // TargetFolder is taken over only when the installation got as far as copying.
    case TAsennuksenTulos::TargetInvalid:
        ShowInstallMessage(QStringLiteral("Kohdekansion nimi viallinen!"), kRed);
        return;
    case TAsennuksenTulos::CopyFailed:
        // The button stays: the user may close what holds the files and try again.
        TargetFolder = installation.TargetFolder;
        ShowInstallMessage(QStringLiteral("Kaikkia tiedostoja ei voitu kopioida - asennus ei "
                                          "onnistunut!"),
                           kRed);
        return;
    case TAsennuksenTulos::Installed:
        TargetFolder = installation.TargetFolder;
        MakeExitButton(
            QStringLiteral("Asennus onnistui - pääset pois ohjelmasta painamalla tästä"));
        return;
    }
}
