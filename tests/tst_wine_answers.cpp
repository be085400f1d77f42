/*
 * Runs the choosing and keeping of wine's answers over values built in memory, without starting
 * wine. Asked and Answer fill in the parts a row does not care about, so that a row differs from
 * its neighbours in the one thing it tests. One pair of functions hands a finished list to
 * FittingAnswer; the other grows a list from empty through WithAnswer, one answer at a time, as
 * order decides what stays.
 */
#include "launch/wine_answers.h"

#include <QtTest>

using launch::WineAnswer;
using launch::WineQuestion;

namespace {

// The default identity stands for the image as first seen. A row changes one of its numbers for a
// file that is no longer the same, or passes std::nullopt for a file whose identity is unknown.
WineQuestion Asked(const QString& path, std::optional<platform::FileIdentity> identity = platform::FileIdentity {1, 2, 3},
                   const QString& prefix = QStringLiteral("/p"))
{
    return {{QStringLiteral("/usr/bin/wine"), QStringLiteral("/x/velmor-shortname.exe"), {"WINEPREFIX=" + prefix},
             path},
            identity};
}

// Success follows from the failure text: with none given the answer counts as good, and with any
// text it counts as failed, so a row cannot contradict itself.
WineAnswer Answer(const WineQuestion& asked, const QString& shortForm, const QString& failure = {})
{
    platform::ShortPath answer {shortForm, failure.isEmpty(), failure, {}, {}, {}};
    return {asked, answer};
}

} // namespace

// Which answer a click's question takes, and which answers are kept for later clicks.
class tst_WineAnswers : public QObject {
    Q_OBJECT
private slots:
    void fittingAnswer_data();
    void fittingAnswer();
    void keptAnswers_data();
    void keptAnswers();
};

void tst_WineAnswers::fittingAnswer_data()
{
    QTest::addColumn<QList<WineAnswer>>("answers");
    QTest::addColumn<WineQuestion>("question");
    // The short form of the answer taken; empty for none.
    QTest::addColumn<QString>("taken");
    const WineQuestion image = Asked(QStringLiteral("Z:\\łódź.iso"));
    QTest::newRow("the very question about the very file") << QList {Answer(image, "Z:\\A~1.ISO")} << image
                                                           << "Z:\\A~1.ISO";
    QTest::newRow("another prefix") << QList {Answer(image, "Z:\\A~1.ISO")}
                                    << Asked(QStringLiteral("Z:\\łódź.iso"), platform::FileIdentity {1, 2, 3}, "/q")
                                    << QString();
    // Only the accents differ (ó to o, ź to z) and the identity is the same, so paths must be
    // compared exactly, without folding letters.
    QTest::newRow("another path") << QList {Answer(image, "Z:\\A~1.ISO")} << Asked(QStringLiteral("Z:\\łodz.iso"))
                                  << QString();
    QTest::newRow("another file put in the image's place")
        << QList {Answer(image, "Z:\\A~1.ISO")} << Asked(QStringLiteral("Z:\\łódź.iso"), platform::FileIdentity {1, 9, 3})
        << QString();
    QTest::newRow("the image grown since") << QList {Answer(image, "Z:\\A~1.ISO")}
                                           << Asked(QStringLiteral("Z:\\łódź.iso"), platform::FileIdentity {1, 2, 4})
                                           << QString();
    const WineQuestion gone = Asked(QStringLiteral("Z:\\łódź.iso"), std::nullopt);
    // Two unknown identities count as equal here, while the next row shows that an unknown one
    // does not match a known one.
    QTest::newRow("a file of unknown identity, answered for one") << QList {Answer(gone, "Z:\\A~1.ISO")} << gone
                                                                  << "Z:\\A~1.ISO";
    QTest::newRow("a file of unknown identity, answered for a known one")
        << QList {Answer(image, "Z:\\A~1.ISO")} << gone << QString();
    // Both answers fit equally well, so the position decides: the list runs from oldest to newest
    // and the last one must win.
    QTest::newRow("the newest of two") << QList {Answer(image, "Z:\\OLD~1.ISO"), Answer(image, "Z:\\NEW~1.ISO")}
                                       << image << "Z:\\NEW~1.ISO";
    QTest::newRow("none") << QList<WineAnswer>() << image << QString();
}

void tst_WineAnswers::fittingAnswer()
{
    QFETCH(QList<WineAnswer>, answers);
    QFETCH(WineQuestion, question);
    QFETCH(QString, taken);
    const std::optional<platform::ShortPath> fitting = launch::FittingAnswer(answers, question);
    QCOMPARE(fitting ? fitting->path : QString(), taken);
    // Without this check, an answer with an empty short form would pass for no answer at all.
    QCOMPARE(fitting.has_value(), !taken.isEmpty());
}

void tst_WineAnswers::keptAnswers_data()
{
    QTest::addColumn<QList<WineAnswer>>("answers");
    // The short forms kept, oldest first.
    QTest::addColumn<QStringList>("kept");
    const WineQuestion image = Asked(QStringLiteral("Z:\\łódź.iso"));
    QTest::newRow("an answer") << QList {Answer(image, "Z:\\A~1.ISO")} << QStringList {"Z:\\A~1.ISO"};
    QTest::newRow("no answer within the bound, not kept")
        << QList {Answer(image, {}, "wine gave no answer within 60 seconds.")} << QStringList();
    // The failed answer is neither added nor allowed to push out the good one for the same
    // question.
    QTest::newRow("a failure leaves the answer before")
        << QList {Answer(image, "Z:\\A~1.ISO"), Answer(image, {}, "File not found.")} << QStringList {"Z:\\A~1.ISO"};
    QTest::newRow("of a file of unknown identity, not kept")
        << QList {Answer(Asked(QStringLiteral("Z:\\x.iso"), std::nullopt), "Z:\\X~1.ISO")} << QStringList();
    // The third answer has the path of the first but another identity (7 in place of 2). The old
    // one must still go, and the new one joins at the end, hence B before NEW.
    QTest::newRow("a new answer to the question in place of the old")
        << QList {Answer(image, "Z:\\OLD~1.ISO"), Answer(Asked(QStringLiteral("Z:\\b.iso")), "Z:\\B~1.ISO"),
                  Answer(Asked(QStringLiteral("Z:\\łódź.iso"), platform::FileIdentity {1, 7, 3}), "Z:\\NEW~1.ISO")}
        << QStringList {"Z:\\B~1.ISO", "Z:\\NEW~1.ISO"};
    QList<WineAnswer> many;
    QStringList last;
    // The loop runs one past the limit. With a limit of 3 it would add answers 0 to 3, and 0, the
    // oldest, would have to drop out, leaving 1, 2 and 3.
    for (int i = 0; i <= launch::KeptWineAnswers; ++i) {
        many << Answer(Asked(QStringLiteral("Z:\\%1.iso").arg(i)), QStringLiteral("Z:\\%1~1.ISO").arg(i));
        if (i > 0)
            last << QStringLiteral("Z:\\%1~1.ISO").arg(i);
    }
    QTest::newRow("the last few") << many << last;
}

void tst_WineAnswers::keptAnswers()
{
    QFETCH(QList<WineAnswer>, answers);
    QFETCH(QStringList, kept);
    QList<WineAnswer> held;
    for (const WineAnswer& answer : answers)
        held = launch::WithAnswer(held, answer);
    QStringList forms;
    for (const WineAnswer& answer : held)
        forms << answer.answer.path;
    QCOMPARE(forms, kept);
}

QTEST_GUILESS_MAIN(tst_WineAnswers)
#include "tst_wine_answers.moc"
