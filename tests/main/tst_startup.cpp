// What the window leaves until after its first frame: its icon, and the DSP
// panel's controls, which are made at the first idle moment after it, or
// earlier by the first look-up or by the DSP page being shown, and are then
// reached by look-ups and by the Tab key like every other control.
#include "DspPanel.h"
#include "WindowFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The objectNames of the window's focus chain, from the window round.
QStringList focusChain(QWidget* window) {
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        names.append(w->objectName());
    return names;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void dspControlsFollowTheFirstFrame();
    void lookUpBeforeTheFirstFrameFindsTheControls();
    void dspPageShownAtOnceShowsItsControls();
};

void TestStartup::dspControlsFollowTheFirstFrame() {
    zol::ScriptedDialogs dialogs;
    TFormMain form(dialogs);
    DspPanel* panel = form.dspConfig();
    QVERIFY(!panel->hasControls());
    QVERIFY(!form.findChild<QWidget*>(u"SpinBoxGainPlayer1"_s));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(panel->hasControls());
    // The window icon follows with them.
    QCOMPARE(form.windowIcon().availableSizes(), QList<QSize>{QSize(256, 256)});

    // The Tab key reaches them between the serial page and the Misc page.
    const QStringList chain = focusChain(&form);
    const qsizetype serial = chain.indexOf(u"RadioButtonRS232"_s);
    const qsizetype gain = chain.indexOf(u"SpinBoxGainPlayer1"_s);
    const qsizetype misc = chain.indexOf(u"EditShowFileName"_s);
    QVERIFY(serial >= 0 && gain >= 0 && misc >= 0);
    QVERIFY2(serial < gain && gain < misc, qPrintable(chain.join(u' ')));
}

void TestStartup::lookUpBeforeTheFirstFrameFindsTheControls() {
    zol::ScriptedDialogs dialogs;
    TFormMain form(dialogs);
    QWidget* gain = form.dspConfig()->component(u"SpinBoxGainPlayer8"_s);
    QVERIFY(gain);
    QCOMPARE(form.dspConfig()->component(u"SpinBoxGainPlayer8"_s), gain);
    QCOMPARE(form.findChild<QWidget*>(u"SpinBoxGainPlayer8"_s), gain);
    QVERIFY(form.findChild<QWidget*>(u"TabItemDSP"_s)->isAncestorOf(gain));
    QVERIFY(!form.dspConfig()->component(u"SpinBoxGainPlayer9"_s));
}

void TestStartup::dspPageShownAtOnceShowsItsControls() {
    ShownWindow w;
    w.showPage(u"TabItemDSP"_s);
    QWidget* gain = w.form.dspConfig()->component(u"SpinBoxGainPlayer1"_s);
    QVERIFY(gain);
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QTRY_VERIFY(gain->isVisible());
    QVERIFY(w.form.dspConfig()->component(u"FrameMix1In4OutBus1In1"_s)->isVisible());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
