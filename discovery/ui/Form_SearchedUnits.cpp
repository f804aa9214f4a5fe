/*
 * Runs the unit search window: it sends search requests, lists each new unit that answers, and
 * hands the selected unit's address to a monitor window or opens it in a browser. A simple search
 * sends a level-1 request, and Timer_Search1 moves the bar every 100 ms until it finds the bar
 * full. A full search sends level 1, Timer_SearchLevel1 sends level 2 after kProgressMax ms, and
 * Timer_SearchLevel2 ends the search kProgressMax ms later. Answers go through units_ first, so
 * row i and entry i are the same unit.
 */
#include "discovery/ui/Form_SearchedUnits.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "discovery/SearchTransport.h"
#include "platform/BrowserLauncher.h"
#include "platform/widgets/QtUserPrompt.h"
#include "settings/CommonMdl.h"

namespace discovery {
namespace {

using platform::PromptIcon;

// Column widths are kept in twips and divided by 15 for pixels, so 2000 twips start at 133 pixels
// and 2500 at 166.
constexpr int kTwipsPerPixel = 15;

struct Column {
    const char* key;
    const char* header;
    int widthTwips;
};
// The order matches the texts addUnitRow builds for each row: address, hardware address, name,
// model, type.
constexpr Column kColumns[] = {{"IPAddr", "IPアドレス", 2000},
                               {"MACAddr", "MACアドレス", 2000},
                               {"UnitName", "ユニット名", 2500},
                               {"UnitModel", "型式", 2000},
                               {"UnitType", "Type", 1650}};

// The title and text a failed send is reported with.
struct SendErrorText {
    QString title;
    QString text;
};
// A no-route error gets its own fixed text. Any other error gets a title carrying its number, so
// error 13 shows "(13)" at the end of the title.
SendErrorText sendErrorText(int error) {
    if (classifySendError(error) == SendFailure::NoRoute) {
        return {QStringLiteral("ネットワークエラー"),
                QStringLiteral("ホストへの経路がありません。ネットワークに接続されているか"
                               "確認してください。")};
    }
    return {QStringLiteral("エラー(") + QString::number(error) + u')',
            QStringLiteral("原因不明のエラーが起きました。")};
}

QString resultCaption(qint32 count) {
    return QStringLiteral("探索結果（") + QString::number(count) +
           QStringLiteral("個のユニットが検知されました）");
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// The window makes its own prompt and launcher only when services lacks them. prompt_ and
// launcher_ then refer to whichever exists, so the rest of the window never checks for null.
// WA_DeleteOnClose makes any close, including the one setTarget wires up, delete the window.
Form_SearchedUnits::Form_SearchedUnits(SearchWindowMode mode, SearchOpener* target,
                                       SearchWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      mode_(mode),
      services_(std::move(services)),
      ownPrompt_(services_.prompt ? nullptr : std::make_unique<platform::QtUserPrompt>(this)),
      ownLauncher_(services_.launcher ? nullptr
                                      : std::make_unique<platform::SystemBrowserLauncher>()),
      prompt_(services_.prompt ? *services_.prompt : *ownPrompt_),
      launcher_(services_.launcher ? *services_.launcher : *ownLauncher_),
      units_(services_.capacity) {
    setObjectName(QStringLiteral("Form_SearchedUnits"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildMenus();
    buildControls();

    Timer_Search1_ = makeTimer("Timer_Search1", 100);
    Timer_Search2_ = makeTimer("Timer_Search2", 100);
    // Each level timer covers one phase of the full search: its interval is kProgressMax ms, and
    // its handler stops it at the first timeout.
    Timer_SearchLevel1_ = makeTimer("Timer_SearchLevel1", kProgressMax);
    Timer_SearchLevel2_ = makeTimer("Timer_SearchLevel2", kProgressMax);
    connect(Timer_Search1_, &QTimer::timeout, this, &Form_SearchedUnits::Timer_Search1_Timer);
    connect(Timer_Search2_, &QTimer::timeout, this, &Form_SearchedUnits::Timer_Search2_Timer);
    connect(Timer_SearchLevel1_, &QTimer::timeout, this,
            &Form_SearchedUnits::Timer_SearchLevel1_Timer);
    connect(Timer_SearchLevel2_, &QTimer::timeout, this,
            &Form_SearchedUnits::Timer_SearchLevel2_Timer);

    // One search socket for the window's life, so late answers to an earlier request still
    // arrive; a socket that cannot bind shows its error at the first send.
    transport_ = new SearchTransport(services_.sockets, this);
    (void)transport_->open();
    connect(transport_, &SearchTransport::answerReceived, this, &Form_SearchedUnits::answerArrived);

    // Load: steps before the first request.
    if (mode_ == SearchWindowMode::FromStart) Command_Connect_->hide();
    setTarget(target);
    resetSearch();
    showProgress();
    // The buttons stay off until the simple search that showEvent starts has finished.
    setSearchButtonsEnabled(false);
    setUnitActionsEnabled(false);
    resize(900, 420);
}

Form_SearchedUnits::~Form_SearchedUnits() = default;

QTimer* Form_SearchedUnits::makeTimer(const char* name, int intervalMs) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    return timer;
}

void Form_SearchedUnits::buildMenus() {
    mnuGoToKvx_ = menuBar()->addMenu(QStringLiteral("Korvex設定画面(&R)"));
    mnuGoToKvx_->setObjectName(QStringLiteral("mnuGoToKvx"));
    // setUnitActionsEnabled switches this action, so the whole menu goes grey when there is
    // nothing to open.
    mnuGoToKvx_->menuAction()->setObjectName(QStringLiteral("mnuGoToKvx"));
    const struct {
        const char* name;
        const char* caption;
        const char* browser;
    } items[] = {{"mnuGoToKvx_Firefox", "Firefoxで開く", "Firefox"},
                 {"mnuGoToKvx_GoogleChrome", "Google Chromeで開く", "Chrome"},
                 {"mnuGoToKvx_IE", "Internet Explorerで開く", "IE"}};
    for (const auto& item : items) {
        QAction* action = mnuGoToKvx_->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        const QString browser = QLatin1String(item.browser);
        // Each entry passes its own browser name. The name is captured by value because items
        // lives only in this function.
        connect(action, &QAction::triggered, this, [this, browser] { mnuGoToKvx_Click(browser); });
    }
}

void Form_SearchedUnits::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* root = new QVBoxLayout(central);

    Frame_Result_ = new QGroupBox(central);
    Frame_Result_->setObjectName(QStringLiteral("Frame_Result"));
    auto* frameLayout = new QVBoxLayout(Frame_Result_);
    ListView1_ = new QTreeWidget(Frame_Result_);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setAccessibleName(ListView1_->objectName());
    ListView1_->setRootIsDecorated(false);
    ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1_->setSortingEnabled(false);  // a header click does nothing
    ListView1_->header()->setSectionsClickable(false);
    QFont listFont = ListView1_->font();
    listFont.setPointSize(12);
    ListView1_->setFont(listFont);
    connect(ListView1_, &QTreeWidget::itemSelectionChanged, this,
            &Form_SearchedUnits::ListView1_SelectionChanged);
    frameLayout->addWidget(ListView1_);
    root->addWidget(Frame_Result_, 1);

    auto* buttons = new QHBoxLayout();
    Label_Log_ = new QLabel(central);
    Label_Log_->setObjectName(QStringLiteral("Label_Log"));
    Label_Log_->setTextFormat(Qt::PlainText);
    Label_Log_->setAccessibleDescription(Label_Log_->objectName());
    // The ignored horizontal policy lets a long status text be cut off instead of widening the
    // window.
    Label_Log_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    buttons->addWidget(Label_Log_, 1);
    Command_Search1_ = makeButton("Command_Search1", QStringLiteral("簡易探索"), central);
    Command_Search2_ = makeButton("Command_Search2", QStringLiteral("探索"), central);
    Command_Connect_ = makeButton("Command_Connect", QStringLiteral("接続"), central);
    for (QPushButton* b : {Command_Search1_, Command_Search2_, Command_Connect_}) {
        buttons->addWidget(b);
    }
    connect(Command_Search1_, &QPushButton::clicked, this,
            &Form_SearchedUnits::Command_Search1_Click);
    connect(Command_Search2_, &QPushButton::clicked, this,
            &Form_SearchedUnits::Command_Search2_Click);
    connect(Command_Connect_, &QPushButton::clicked, this,
            &Form_SearchedUnits::Command_Connect_Click);
    root->addLayout(buttons);

    ProgressBar1_ = new QProgressBar(central);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setAccessibleName(ProgressBar1_->objectName());
    ProgressBar1_->setTextVisible(false);
    // Keeps its place while hidden, so the list does not jump at the end of a search.
    QSizePolicy keep = ProgressBar1_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ProgressBar1_->setSizePolicy(keep);
    root->addWidget(ProgressBar1_);
}

// --- search

void Form_SearchedUnits::resetSearch() {
    // Each new search puts the columns back to their starting widths, undoing the growth
    // addUnitRow gave them in the last search.
    ListView1_->clear();
    ListView1_->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList headers;
    for (const Column& c : kColumns) headers << QString::fromUtf8(c.header);
    ListView1_->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        ListView1_->setColumnWidth(i, kColumns[i].widthTwips / kTwipsPerPixel);
    }
    // The table and the list are emptied together, which keeps row i and entry i the same unit.
    units_.Class_Initialize();
    showResultCount();
    // The rows are gone, so is anything to connect to.
    setUnitActionsEnabled(false);
}

void Form_SearchedUnits::showResultCount() {
    Frame_Result_->setTitle(resultCaption(units_.getNumUnit()));
}

void Form_SearchedUnits::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show starts a search; a show after a hide does nothing.
    if (loaded_) return;
    loaded_ = true;
    // The first simple search starts once the window is on screen, so an error box has a
    // window to belong to.
    QTimer::singleShot(0, this, &Form_SearchedUnits::loadSearch);
}

// The same steps as Command_Search1_Click, minus the buttons and the list, which the constructor
// has already set.
void Form_SearchedUnits::loadSearch() {
    Timer_Search1_->start();
    transport_->beginSearch();
    (void)sendRequest(1);
}

void Form_SearchedUnits::Command_Search1_Click() {
    setSearchButtonsEnabled(false);
    showProgress();
    // The timer starts before resetSearch, but its first tick comes from the event loop 100 ms
    // later, after the list is cleared.
    Timer_Search1_->start();
    resetSearch();
    transport_->beginSearch();
    (void)sendRequest(1);
}

void Form_SearchedUnits::Command_Search2_Click() {
    setSearchButtonsEnabled(false);
    showProgress();
    resetSearch();
    Timer_SearchLevel1_->start();
    Timer_Search2_->start();
    setLog(QStringLiteral("一次探索を開始します"));
    transport_->beginSearch();
    (void)sendRequest(1);
}

void Form_SearchedUnits::Timer_Search1_Timer() {
    // The maximum is kProgressMax from showProgress. Each 100 ms tick adds kProgressStep, and the
    // first tick that finds the bar at its maximum ends the simple search.
    if (ProgressBar1_->value() >= ProgressBar1_->maximum()) {
        showResultCount();
        setLog(QStringLiteral("簡易探索を終了しました"));
        setSearchButtonsEnabled(true);
        endProgress();
        Timer_Search1_->stop();
        return;
    }
    ProgressBar1_->setValue(ProgressBar1_->value() + kProgressStep);
}

void Form_SearchedUnits::Timer_Search2_Timer() {
    // Only the bar moves here. The full search ends in Timer_SearchLevel2_Timer, whatever the bar
    // shows.
    if (ProgressBar1_->value() < ProgressBar1_->maximum()) {
        ProgressBar1_->setValue(ProgressBar1_->value() + kProgressStep);
    }
}

void Form_SearchedUnits::Timer_SearchLevel1_Timer() {
    // Stopped first so the first phase runs once. Stopping it also ends the notices answerArrived
    // sends.
    Timer_SearchLevel1_->stop();
    Timer_SearchLevel2_->start();
    ProgressBar1_->setValue(0);
    setLog(QStringLiteral("二次探索を開始します"));
    (void)sendRequest(2);
}

void Form_SearchedUnits::Timer_SearchLevel2_Timer() {
    Timer_SearchLevel2_->stop();
    // Both remaining timers of the full search stop here; Timer_SearchLevel1 has already stopped
    // itself.
    Timer_Search2_->stop();
    endProgress();
    setSearchButtonsEnabled(true);
    showResultCount();
    setLog(QStringLiteral("探索を終了しました。"));
}

bool Form_SearchedUnits::sendRequest(int level) {
    return reportSendError(transport_->sendRequest(level));
}

// True when there was no error, or when the window still exists after the message. The QPointer
// turns null if the window was deleted while the message was up, and then the caller must not
// touch its members.
bool Form_SearchedUnits::reportSendError(int error) {
    if (error == 0) return true;
    const SendErrorText shown = sendErrorText(error);
    QPointer<Form_SearchedUnits> self(this);
    prompt_.message(shown.text, shown.title, PromptIcon::Exclamation);
    return !self.isNull();
}

void Form_SearchedUnits::answerArrived(const UnitAnswer& answer, const QByteArray& datagram) {
    // addUnit refuses an address already listed and a full table, so only a new unit gets a row.
    if (units_.addUnit(answer)) addUnitRow(answer);
    // Every valid answer of the first phase is acknowledged, also one already listed. A box
    // here would hold the answers still queued in the kernel: the status line tells instead.
    if (!Timer_SearchLevel1_->isActive()) return;
    // Reached only while Timer_SearchLevel1 runs, which is the first phase of a full search. A
    // simple search and the second phase send no notices. The notice is built from the raw
    // datagram.
    if (const int error = transport_->sendNotice(datagram); error != 0) {
        const SendErrorText shown = sendErrorText(error);
        setLog(shown.title + QStringLiteral("：") + shown.text);
    }
}

void Form_SearchedUnits::addUnitRow(const UnitAnswer& answer) {
    // Plain item texts: nothing from a unit is ever read as markup.
    auto* row =
        new QTreeWidgetItem(QStringList{answer.ipAddr, answer.macAddr, answer.unitNameText(),
                                        SearchedUnitsCls::getUnitModel(answer.productCode),
                                        SearchedUnitsCls::getUnitType(answer.productCode)});
    ListView1_->addTopLevelItem(row);
    // The list's widths are where a column starts; at font size 12 a whole hardware address or
    // model needs more, so a column grows to its texts. Only the new row is measured: fitting
    // over all rows for each answer would make a flood of answers cost the square of its size.
    const int rowIndex = ListView1_->topLevelItemCount() - 1;
    // The last column is left out of this loop and keeps its width.
    for (int c = 0; c < ListView1_->columnCount() - 1; ++c) {
        const int wanted =
            ListView1_->sizeHintForIndex(ListView1_->model()->index(rowIndex, c)).width();
        // Columns only widen; a narrower text never shrinks one.
        if (wanted > ListView1_->columnWidth(c)) ListView1_->setColumnWidth(c, wanted);
    }
    showResultCount();
    setLog(answer.ipAddr + QStringLiteral("を発見しました"));
    // Connect and the browser menu turn on as soon as a row exists. With no row selected, both of
    // their handlers return without acting.
    setUnitActionsEnabled(true);
}

// --- list and hand-over

int Form_SearchedUnits::selectedRow() const {
    // Selection is single, so the first selected item is the only one. Its index is also the
    // units_ index, because rows are added in table order and sorting is off.
    const QList<QTreeWidgetItem*> selected = ListView1_->selectedItems();
    if (selected.isEmpty()) return -1;
    return ListView1_->indexOfTopLevelItem(selected.first());
}

void Form_SearchedUnits::ListView1_SelectionChanged() {
    setUnitActionsEnabled(selectedRow() >= 0);
}

void Form_SearchedUnits::mnuGoToKvx_Click(const QString& browserName) {
    const int row = selectedRow();
    if (row < 0) return;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(units_.getIPAddr(row));
    settings::openBrowser(url, browserName, launcher_, prompt_);
}

void Form_SearchedUnits::Command_Connect_Click() {
    const int row = selectedRow();
    if (units_.getNumUnit() < 1 || row < 0) return;
    // Addresses from decodeAnswer always have four dotted parts; the size check keeps split[3] in
    // range.
    const QStringList split = units_.getIPAddr(row).split(u'.');
    if (split.size() != 4) return;
    const SearchOpener::AddressParts parts = {split[0], split[1], split[2], split[3]};

    SearchOpener* target = target_;
    // The current target is used only while its window is visible. A hidden or missing target
    // sends the unit to a new window, if the services can open one.
    if (target && target->isWindowVisible()) {
        // A connect that is running keeps the address it took; the window only comes forward.
        if (target->ConnectState() != 1) {
            target->setAddressFields(parts);
            if (target->disconnectEnabled()) {
                // Connected: disconnect, then connect to the boxes' new address.
                target->setFlg_SequenceConnect(true);
                target->Run_TimerAutoDisConnect();
            } else if (target->connectEnabled()) {
                target->Run_TimerAutoConnect();
            }
        }
        target->bringToFront();
    } else if (services_.openNewMonitor) {
        SearchOpener* fresh = services_.openNewMonitor();
        // A failed open leaves the target and the caption as they were.
        if (!fresh) return;
        fresh->setAddressFields(parts);
        fresh->Run_TimerAutoConnect();
        // The next hand-over goes to the window that now shows this unit.
        setTarget(fresh);
    }
    refreshCaption();
}

void Form_SearchedUnits::setTarget(SearchOpener* target) {
    // Drops the close-on-destroy tie to the previous target. Before any tie exists, the empty
    // connection disconnects nothing.
    disconnect(targetGone_);
    target_ = target;
    if (target && mode_ == SearchWindowMode::Shared) {
        // The shared window works for one monitor window; it goes with that window.
        targetGone_ = connect(target, &QObject::destroyed, this, [this] { close(); });
    }
    refreshCaption();
}

void Form_SearchedUnits::refreshCaption() {
    QString caption = QStringLiteral("Korvex探索");
    // Only the shared window names its target; any other mode keeps the plain caption.
    if (mode_ == SearchWindowMode::Shared && target_) {
        caption += QStringLiteral(" - 接続先の画面：") + target_->targetAddress();
    }
    setWindowTitle(caption);
}

void Form_SearchedUnits::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The target window may have changed its unit meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshCaption();
}

// --- small helpers

void Form_SearchedUnits::setLog(const QString& text) {
    Label_Log_->setText(text);
    Label_Log_->setAccessibleName(text);
}

void Form_SearchedUnits::setSearchButtonsEnabled(bool on) {
    Command_Search1_->setEnabled(on);
    Command_Search2_->setEnabled(on);
}

void Form_SearchedUnits::setUnitActionsEnabled(bool on) {
    Command_Connect_->setEnabled(on);
    mnuGoToKvx_->menuAction()->setEnabled(on);
}

void Form_SearchedUnits::showProgress() {
    ProgressBar1_->setMaximum(kProgressMax);
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
}

void Form_SearchedUnits::endProgress() {
    ProgressBar1_->setValue(0);
    ProgressBar1_->hide();
}

// All four timers stop, so no search step runs once the window is closed; WA_DeleteOnClose then
// deletes it.
void Form_SearchedUnits::closeEvent(QCloseEvent* event) {
    endProgress();
    for (QTimer* t : {Timer_Search1_, Timer_Search2_, Timer_SearchLevel1_, Timer_SearchLevel2_}) {
        t->stop();
    }
    QMainWindow::closeEvent(event);
}

}  // namespace discovery
