// The desktop's list of recent files: a base the program used is listed with its type and
// this program, the list's other entries are kept, and a list it cannot read is left alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>

#include "ui/desktop_recent.h"

namespace zr {
namespace {

// Checks AddDesktopRecent by giving it a path and a fixed time, then reading back the file that
// DesktopRecentFile names. ReadList and WriteList move its raw bytes, and Bookmarks parses them
// into records in document order. The tests share that one file, so each removes or overwrites it
// before its first call and none relies on the order they run in.
QByteArray ReadList() {
  QFile file(ui::DesktopRecentFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteList(const QByteArray& bytes) {
  QFile file(ui::DesktopRecentFile());
  // A failed ASSERT leaves only this helper, which must return void for it; the calling test goes
  // on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// One bookmark as a reader of the list sees it.
struct Bookmark {
  QString href, added, visited, mimeType;
  QStringList applications;  // "name count exec"
};

std::vector<Bookmark> Bookmarks(const QByteArray& list) {
  std::vector<Bookmark> marks;
  QXmlStreamReader in(list);
  const QString ns = "http://www.freedesktop.org/standards/desktop-bookmarks";
  while (!in.atEnd()) {
    // End tags, text and the XML declaration carry nothing the tests compare.
    if (in.readNext() != QXmlStreamReader::StartElement) continue;
    if (in.name() == u"bookmark") {
      marks.push_back({in.attributes().value("href").toString(), in.attributes().value("added").toString(),
                       in.attributes().value("visited").toString(), {}, {}});
    } else if (in.qualifiedName() == u"mime:mime-type") {
      // The type and the applications belong to the bookmark opened last, so its start tag has to
      // come before them.
      marks.back().mimeType = in.attributes().value("type").toString();
    } else if (in.qualifiedName() == u"bookmark:application" && in.namespaceUri() == ns) {
      const QXmlStreamAttributes a = in.attributes();
      marks.back().applications << a.value("name").toString() + " " + a.value("count").toString() + " " + a.value("exec").toString();
    }
  }
  // The loop also ends on malformed XML, so this tells a complete list from one that broke off.
  EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
  return marks;
}

// Fixed UTC times let the written stamps be compared as exact text, whatever the clock or time
// zone of the machine.
const QDateTime kFirst(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC);
const QDateTime kSecond(QDate(2026, 12, 2), QTime(17, 5, 7), Qt::UTC);

TEST(DesktopRecent, ANewListNamesTheBaseItsTypeAndThisProgramForItsOwnerOnly) {
  // Starts with no list at all, so the call has to create the file.
  QFile::remove(ui::DesktopRecentFile());
  const QString base = "/srv/объекты/база №1.zrc";
  ASSERT_TRUE(ui::AddDesktopRecent(base, kFirst));
  const auto marks = Bookmarks(ReadList());
  ASSERT_EQ(marks.size(), 1u);
  // The address is percent-encoded UTF-8: the space becomes %20 and "№" becomes %E2%84%96,
  // followed by the plain 1.
  EXPECT_EQ(marks[0].href, "file:///srv/%D0%BE%D0%B1%D1%8A%D0%B5%D0%BA%D1%82%D1%8B/%D0%B1%D0%B0%D0%B7%D0%B0%20%E2%84%961.zrc");
  EXPECT_EQ(QUrl(marks[0].href).toLocalFile(), base);
  EXPECT_EQ(marks[0].added, "2026-12-01T09:30:00.000000Z");
  EXPECT_EQ(marks[0].mimeType, "application/x-zrconfig");
  EXPECT_EQ(marks[0].applications, QStringList{"ZRConfig 1 'zrconfig %u'"});
  EXPECT_EQ(QFile::permissions(ui::DesktopRecentFile()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
      << "what the user opened is the user's";
}

TEST(DesktopRecent, OtherEntriesAreKeptAndOursIsUpdatedInPlace) {
  // The first entry is for a file the test never adds and must come through unchanged.
  const QByteArray other =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<xbel version=\"1.0\"\n      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
      "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n>\n"
      "  <bookmark href=\"file:///home/u/notes.txt\" added=\"2025-01-01T00:00:00.000000Z\" "
      "modified=\"2025-01-01T00:00:00.000000Z\" visited=\"2025-01-01T00:00:00.000000Z\">\n"
      "    <info>\n      <metadata owner=\"http://freedesktop.org\">\n"
      "        <mime:mime-type type=\"text/plain\"/>\n"
      "        <bookmark:groups><bookmark:group>Text</bookmark:group></bookmark:groups>\n"
      "        <bookmark:applications>\n"
      "          <bookmark:application name=\"Text Editor\" exec=\"&apos;edit %u&apos;\" "
      "modified=\"2025-01-01T00:00:00.000000Z\" count=\"3\"/>\n"
      "        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n"
      // The same base, listed by a text editor before.
      "  <bookmark href=\"file:///srv/site.zrc\" added=\"2025-02-02T00:00:00.000000Z\" "
      "modified=\"2025-02-02T00:00:00.000000Z\" visited=\"2025-02-02T00:00:00.000000Z\">\n"
      "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>\n"
      "      <bookmark:applications><bookmark:application name=\"Text Editor\" exec=\"&apos;edit %u&apos;\" "
      "modified=\"2025-02-02T00:00:00.000000Z\" count=\"1\"/></bookmark:applications>\n"
      "    </metadata></info>\n  </bookmark>\n</xbel>\n";
  WriteList(other);
  // Three cases in turn: a base already listed by another program, a base not listed yet, and the
  // same base again at a later time.
  ASSERT_TRUE(ui::AddDesktopRecent("/srv/site.zrc", kFirst));
  ASSERT_TRUE(ui::AddDesktopRecent("/srv/new.zrc", kFirst));
  ASSERT_TRUE(ui::AddDesktopRecent("/srv/new.zrc", kSecond));
  const QByteArray list = ReadList();
  // Bookmarks does not collect groups, so their survival is checked in the raw text.
  EXPECT_TRUE(list.contains("<bookmark:group>Text</bookmark:group>")) << list.toStdString();
  const auto marks = Bookmarks(list);
  // Two entries from before plus new.zrc: adding that one twice must not list it twice.
  ASSERT_EQ(marks.size(), 3u) << list.toStdString();
  EXPECT_EQ(marks[0].href, "file:///home/u/notes.txt");
  EXPECT_EQ(marks[0].visited, "2025-01-01T00:00:00.000000Z");
  // The parser has turned &apos; back into plain quotes.
  EXPECT_EQ(marks[0].applications, QStringList{"Text Editor 3 'edit %u'"});
  EXPECT_EQ(marks[1].href, "file:///srv/site.zrc");
  // The entry keeps its old added time and its place, while visited moves to the time of the call.
  EXPECT_EQ(marks[1].added, "2025-02-02T00:00:00.000000Z");
  EXPECT_EQ(marks[1].visited, "2026-12-01T09:30:00.000000Z");
  // This program is added after the editor with its own count of 1; the editor's count stays as it
  // was.
  EXPECT_EQ(marks[1].applications, (QStringList{"Text Editor 1 'edit %u'", "ZRConfig 1 'zrconfig %u'"}));
  EXPECT_EQ(marks[2].href, "file:///srv/new.zrc");
  EXPECT_EQ(marks[2].added, "2026-12-01T09:30:00.000000Z");
  EXPECT_EQ(marks[2].visited, "2026-12-02T17:05:07.000000Z");
  // Two calls give a count of 2, with added from the first and visited from the second.
  EXPECT_EQ(marks[2].applications, QStringList{"ZRConfig 2 'zrconfig %u'"});
}

TEST(DesktopRecent, AListThatIsNotOneIsLeftAsItWas) {
  // Text that is no XML, a list cut off inside a bookmark, and well-formed XML with another root
  // element.
  for (const QByteArray& bytes : {QByteArray("not xml at all"), QByteArray("<?xml version=\"1.0\"?><xbel><bookmark href=\"x\">"),
                                  QByteArray("<?xml version=\"1.0\"?><html><body/></html>")}) {
    WriteList(bytes);
    EXPECT_FALSE(ui::AddDesktopRecent("/srv/site.zrc", kFirst)) << bytes.toStdString();
    // Compared byte for byte, so even a rewrite with the same meaning would fail.
    EXPECT_EQ(ReadList(), bytes);
  }
}

}  // namespace
}  // namespace zr
