/*
 * Checks which entry of a path another account could change. Each data row pairs a list of owners
 * and modes, ordered from the path itself up to the root, with the entry that ChangeableByOthers
 * must return, or with nothing where the path is closed to others. Those rows are made up and need
 * no files. The last test runs the same rule on owners read from the real system, so it also
 * covers how that list is gathered.
 */
#include "launch/other_accounts.h"

#include <QtTest>

using launch::ChangeableByOthers;
using platform::PathOwner;

// QTest carries column values as QVariant, so both types must be declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(QList<PathOwner>)
Q_DECLARE_METATYPE(std::optional<PathOwner>)

// Which file or folder of a path another account can change.
class tst_OtherAccounts : public QObject {
    Q_OBJECT
private slots:
    void changeableByOthers_data();
    void changeableByOthers();
    void ownPathsOfTheSystemOnly();
};

namespace {

constexpr unsigned Me = 1000, Root = 0, Other = 65534;

// Entry 0 is the file and entry 1 its folder; the rows pick their expected entry by that index.
// The two entries above are fixed as root's with mode 0755, so a finding can come from the first
// two alone.
QList<PathOwner> Path(unsigned imageOwner, unsigned imageMode, unsigned folderOwner, unsigned folderMode)
{
    return {{QStringLiteral("/home/u/disc.iso"), imageOwner, imageMode},
            {QStringLiteral("/home/u"), folderOwner, folderMode},
            {QStringLiteral("/home"), Root, 0755},
            {QStringLiteral("/"), Root, 0755}};
}

} // namespace

void tst_OtherAccounts::changeableByOthers_data()
{
    QTest::addColumn<QList<PathOwner>>("owners");
    QTest::addColumn<std::optional<PathOwner>>("changeable");
    const std::optional<PathOwner> none;

    QTest::newRow("mine, in my folder") << Path(Me, 0644, Me, 0755) << none;
    QTest::newRow("root's, in root's folders") << Path(Root, 0755, Root, 0755) << none;
    // Mode 0664 has the group's write bit, 0020, and that is enough even though the last digit
    // gives others no write access.
    QTest::newRow("mine, group may write") << Path(Me, 0664, Me, 0755) << std::optional(Path(Me, 0664, Me, 0755)[0]);
    QTest::newRow("another account's file") << Path(Other, 0644, Me, 0755)
                                            << std::optional(Path(Other, 0644, Me, 0755)[0]);
    QTest::newRow("a folder of mode 0777") << Path(Me, 0644, Me, 0777) << std::optional(Path(Me, 0644, Me, 0777)[1]);
    // 01777 is 0777 plus the sticky bit 01000, which keeps other accounts from removing or
    // renaming a file they don't own.
    QTest::newRow("my file in sticky /tmp: no one else may remove or rename it")
        << QList<PathOwner> {{QStringLiteral("/tmp/disc.iso"), Me, 0644}, {QStringLiteral("/tmp"), Root, 01777},
                             {QStringLiteral("/"), Root, 0755}}
        << none;
    // The same /tmp entry is passed above but reported here, because it comes first in the list:
    // the sticky bit doesn't stop others from creating files in it.
    QTest::newRow("sticky /tmp as the folder no one else may make files in")
        << QList<PathOwner> {{QStringLiteral("/tmp"), Root, 01777}, {QStringLiteral("/"), Root, 0755}}
        << std::optional(PathOwner {QStringLiteral("/tmp"), Root, 01777});
    QTest::newRow("another account's file in sticky /tmp")
        << QList<PathOwner> {{QStringLiteral("/tmp/disc.iso"), Other, 0644}, {QStringLiteral("/tmp"), Root, 01777},
                             {QStringLiteral("/"), Root, 0755}}
        << std::optional(PathOwner {QStringLiteral("/tmp/disc.iso"), Other, 0644});
    QTest::newRow("a folder open to all without the sticky bit, higher up")
        << QList<PathOwner> {{QStringLiteral("/srv/x/disc.iso"), Me, 0644}, {QStringLiteral("/srv/x"), Me, 0755},
                             {QStringLiteral("/srv"), Root, 0777}, {QStringLiteral("/"), Root, 0755}}
        << std::optional(PathOwner {QStringLiteral("/srv"), Root, 0777});
    QTest::newRow("a folder that another account owns, far up")
        << QList<PathOwner> {{QStringLiteral("/srv/x/disc.iso"), Me, 0644}, {QStringLiteral("/srv/x"), Me, 0755},
                             {QStringLiteral("/srv"), Other, 0755}, {QStringLiteral("/"), Root, 0755}}
        << std::optional(PathOwner {QStringLiteral("/srv"), Other, 0755});
    // File and folder both break the rule here, and the entry nearest the start of the list wins.
    QTest::newRow("the first of several is named")
        << Path(Other, 0666, Other, 0777) << std::optional(Path(Other, 0666, Other, 0777)[0]);
}

void tst_OtherAccounts::changeableByOthers()
{
    QFETCH(QList<PathOwner>, owners);
    QFETCH(std::optional<PathOwner>, changeable);
    // The account is passed in as Me, so the result doesn't depend on who runs the test.
    QCOMPARE(ChangeableByOthers(owners, Me), changeable);
}

// The system's own folders are root's and closed to others: the rule passes them.
void tst_OtherAccounts::ownPathsOfTheSystemOnly()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps no owner and mode bits");
#else
    const std::optional<QList<PathOwner>> owners = platform::OwnersUpToRoot(QStringLiteral("/usr/bin"));
    // QVERIFY leaves the function when it fails, so the list is dereferenced below only when there
    // is one.
    QVERIFY(owners);
    // The three entries are /usr/bin, /usr and the root, which comes last.
    QCOMPARE(owners->size(), 3);
    QCOMPARE(owners->back().path, QStringLiteral("/"));
    QCOMPARE(ChangeableByOthers(*owners, platform::CurrentAccount()), std::nullopt);
    // A path that doesn't exist gives no list at all, which differs from an empty one.
    QCOMPARE(platform::OwnersUpToRoot(QStringLiteral("/no/such/folder")), std::nullopt);
    QCOMPARE(platform::AccountName(0), QStringLiteral("root"));
#endif
}

QTEST_GUILESS_MAIN(tst_OtherAccounts)
#include "tst_other_accounts.moc"
