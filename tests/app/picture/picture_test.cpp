// SPDX-License-Identifier: MIT
// --export=FILE.png through the real programs: kalvorin-cli draws the SVG
// and kalvorin-picture turns it into the PNG, found beside the command line
// or in the installed libexec folder; without it the export ends with 6.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The default code of -1 stands for a run that did not end normally, so such a run cannot match an
// expected exit code of 0, 1 or 6.
struct Run {
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs the program to its end with the input on its stdin. A program that cannot start, or that is
// still running after 60 seconds, gives a default Run with code -1 and empty texts.
Run Start(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits the environment except for this variable, so a value set in the caller's
    // shell cannot disturb the tests that depend on where the helper lies.
    environment.remove(QStringLiteral("KALVORIN_PICTURE"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input);
    // This gives the child an end of file; without it, a program that reads stdin to the end would
    // wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) return {};
    // An exit code means something only after a normal exit, so a crash is mapped to -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// The share of pixels darker than mid-grey.
double DarkShare(const QImage& image)
{
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    // The sides are converted before they are multiplied, so the product cannot overflow an int.
    // 500 dark pixels in a picture of 200 x 100 give 0.025.
    return static_cast<double>(dark) / (static_cast<double>(image.width()) * image.height());
}

// Fails if the target exists already, because QFile::copy does not overwrite. The target's folder
// is made first, since the copy does not create it.
bool CopyExecutable(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    return QFile::copy(from, to) &&
           QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

}  // namespace

// QTest runs the private slots as tests, except that the slot ending in _data supplies the rows
// for the slot of the same name.
class PictureTest : public QObject {
    Q_OBJECT
private slots:
    void ThePngIsTheSvgAtTwiceItsSize_data();
    void ThePngIsTheSvgAtTwiceItsSize();
    void TheInstalledHelperIsFoundInLibexec();
    void WithoutTheHelperTheExportEndsWithSix();
    void TheHelperRefusesWhatIsNotSvg();
};

void PictureTest::ThePngIsTheSvgAtTwiceItsSize_data()
{
    // The column's name and type must match the QFETCH in the test that reads it.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("map") << QStringList{QStringLiteral("X=(a+b).(c+/d)")};
    QTest::newRow("map of the product")
        << QStringList{QStringLiteral("--loops=product"), QStringLiteral("X=(a+b).(c+/d)")};
    QTest::newRow("circuit") << QStringList{QStringLiteral("--circuit=nand"),
                                            QStringLiteral("X=(a.b)+(a.c)+(b.c)")};
}

void PictureTest::ThePngIsTheSvgAtTwiceItsSize()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    const QString svg = folder.filePath("f.svg");
    const QString png = folder.filePath("f.png");
    // The SVG is exported first with the same arguments: its listing, its size and later its
    // rendering are what the PNG is measured against.
    const Run drawn = Start(KALVORIN_CLI_PATH, QStringList{"--export=" + svg} + arguments);
    QCOMPARE(drawn.code, 0);
    const Run run = Start(KALVORIN_CLI_PATH, QStringList{"--export=" + png} + arguments);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QCOMPARE(run.out, drawn.out);  // the listing stays as it is

    QFile file(png);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The signature is checked on the raw bytes because QImage can recognise other formats by
    // their content, even under a .png name.
    QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QImage image(png);
    QVERIFY(!image.isNull());
    QSvgRenderer renderer(svg);
    QCOMPARE(image.size(), renderer.defaultSize() * 2);
    // The background must be painted: a corner left as transparent black would compare as black
    // here.
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
    const double dark = DarkShare(image);
    // A blank sheet fails: at least one pixel in 200 has to be dark.
    QVERIFY2(dark > 0.005, qPrintable(QString::number(dark)));
    // Another renderer of the same SVG darkens about as much of the picture.
    if (QByteArray(KALVORIN_RSVG).isEmpty()) return;
    const QString reference = folder.filePath("rsvg.png");
    // The same zoom and background as the helper's picture, otherwise neither the sizes nor the
    // dark shares could be compared.
    QCOMPARE(Start(KALVORIN_RSVG, {"--zoom=2", "--background-color=white", svg, "-o", reference}).code, 0);
    const QImage other(reference);
    QCOMPARE(other.size(), image.size());
    const double expected = DarkShare(other);
    // The wide margin leaves room for differences in fonts and smoothing. With an expected share
    // of 0.05, anything between 0.03 and 0.08 passes.
    QVERIFY2(dark > expected * 0.6 && dark < expected * 1.6,
             qPrintable(QStringLiteral("%1 against %2").arg(dark).arg(expected)));
}

void PictureTest::TheInstalledHelperIsFoundInLibexec()
{
    QTemporaryDir prefix;
    const QString cli = prefix.filePath("bin/kalvorin-cli");
    QVERIFY(CopyExecutable(KALVORIN_CLI_PATH, cli));
    // The copied program lies in bin, so the helper is reached through the sibling libexec folder
    // and not beside the command line.
    QVERIFY(CopyExecutable(KALVORIN_PICTURE_PATH, prefix.filePath("libexec/kalvorin/kalvorin-picture")));
    const QString png = prefix.filePath("m.png");
    const Run run = Start(cli, {"--export=" + png, "X=a.b+c"});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(!QImage(png).isNull());
}

void PictureTest::WithoutTheHelperTheExportEndsWithSix()
{
    QTemporaryDir prefix;
    const QString cli = prefix.filePath("bin/kalvorin-cli");
    QVERIFY(CopyExecutable(KALVORIN_CLI_PATH, cli));
    const QString png = prefix.filePath("m.png");
    const Run run = Start(cli, {"--export=" + png, "X=a.b+c"});
    QCOMPARE(run.code, 6);
    QCOMPARE(run.err, "kalvorin-cli : impossible d'exporter « " + png +
                          " » : le programme kalvorin-picture, qui dessine les PNG, est introuvable "
                          "(l'export .svg n'en a pas besoin).\n");
    QVERIFY(!QFile::exists(png));
    // The listing does not descend into folders, so the program copied into bin does not count.
    QVERIFY(QDir(prefix.path()).entryList(QDir::Files).isEmpty());  // no temporary file left
}

void PictureTest::TheHelperRefusesWhatIsNotSvg()
{
    for (const QByteArray& input : {QByteArray("not a picture"), QByteArray()}) {
        const Run run = Start(KALVORIN_PICTURE_PATH, {}, input);
        // A crash of the helper would give -1, so this asks for an orderly refusal, for plain text
        // and for empty input alike.
        QCOMPARE(run.code, 1);
        QVERIFY(run.out.isEmpty());
    }
}

// No display is needed: the helper does the drawing in its own process, and the renderer in this
// one is asked only for its default size.
QTEST_GUILESS_MAIN(PictureTest)
#include "picture_test.moc"
