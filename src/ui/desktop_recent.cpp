/*
 * Adds a file to the desktop's XBEL list of recent files or refreshes its entry. AddDesktopRecent
 * reads the whole list, Updated copies it token by token from an XML reader to a writer, changing
 * or adding just our parts, and the result replaces the file in one step. An empty result from
 * Updated means that the old content could not be understood, and then nothing is written.
 */
#include "desktop_recent.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zr::ui {
namespace {

constexpr char kBookmarkNs[] = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char kMimeNs[] = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr char kApplication[] = "ZRConfig";
constexpr char kMimeType[] = "application/x-zrconfig";

// Qt gives three digits of a second's fraction, and the literal 000 extends them to six:
// 12:30:05.250 becomes 12:30:05.250000Z. The time is turned to UTC first because the text ends in
// Z.
QString Stamp(const QDateTime& time) { return time.toUTC().toString("yyyy-MM-dd'T'HH:mm:ss.zzz'000Z'"); }

// Readers of the list match the prefixes by name, so they are always these two.
void DeclarePrefixes(QXmlStreamWriter& out) {
  out.writeNamespace(kBookmarkNs, "bookmark");
  out.writeNamespace(kMimeNs, "mime");
}

void WriteApplication(QXmlStreamWriter& out, const QString& stamp, int count) {
  out.writeEmptyElement(kBookmarkNs, "application");
  out.writeAttribute("name", kApplication);
  // The single quotes are part of the attribute's value.
  out.writeAttribute("exec", "'zrconfig %u'");
  out.writeAttribute("modified", stamp);
  out.writeAttribute("count", QString::number(count));
}

// Writes a complete entry for a file the list does not have yet: all three times are the same
// stamp and the count starts at 1. The end calls close applications, metadata, info and bookmark
// in that order. The elements made with writeEmptyElement need no end call.
void WriteBookmark(QXmlStreamWriter& out, const QString& href, const QString& stamp) {
  out.writeStartElement("bookmark");
  DeclarePrefixes(out);
  out.writeAttribute("href", href);
  for (const char* name : {"added", "modified", "visited"}) out.writeAttribute(name, stamp);
  out.writeStartElement("info");
  out.writeStartElement("metadata");
  out.writeAttribute("owner", "http://freedesktop.org");
  out.writeEmptyElement(kMimeNs, "mime-type");
  out.writeAttribute("type", kMimeType);
  out.writeStartElement(kBookmarkNs, "applications");
  WriteApplication(out, stamp, 1);
  out.writeEndElement();
  out.writeEndElement();
  out.writeEndElement();
  out.writeEndElement();
}

// The element under the reader with `changes` in place of its attributes of those names.
void WriteStartWith(QXmlStreamWriter& out, const QXmlStreamReader& in, const QXmlStreamAttributes& changes) {
  out.writeStartElement(in.namespaceUri().toString(), in.name().toString());
  for (const QXmlStreamNamespaceDeclaration& declaration : in.namespaceDeclarations()) {
    out.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
  }
  for (const QXmlStreamAttribute& attribute : in.attributes()) {
    const QString name = attribute.qualifiedName().toString();
    out.writeAttribute(name, changes.hasAttribute(name) ? changes.value(name).toString() : attribute.value().toString());
  }
}

// The list with `href` added or brought up to date; nothing when `old` is not a list.
QByteArray Updated(const QByteArray& old, const QString& href, const QString& stamp) {
  QByteArray result;
  QBuffer buffer(&result);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter out(&buffer);
  // No list yet, or an empty file: a new list with this one entry is made.
  if (old.isEmpty()) {
    out.writeStartDocument();
    out.writeStartElement("xbel");
    out.writeAttribute("version", "1.0");
    DeclarePrefixes(out);
    WriteBookmark(out, href, stamp);
    out.writeEndDocument();
    return result;
  }
  QXmlStreamReader in(old);
  bool sawList = false, inOurs = false, found = false, listsUs = false;
  while (!in.atEnd()) {
    in.readNext();
    // Broken or cut-off XML gives an empty result, so a half-copied list never replaces the old
    // one.
    if (in.hasError()) return {};
    if (in.isStartElement()) {
      if (in.name() == u"xbel" && in.namespaceUri().isEmpty()) sawList = true;
      // The address is compared as text, so `href` must be encoded the way the list's writers
      // encode it.
      if (in.name() == u"bookmark" && in.attributes().value("href") == href) {
        inOurs = found = true;
        QXmlStreamAttributes changes;
        changes.append("modified", stamp);
        changes.append("visited", stamp);
        // The element is written here with its new times, and `continue` keeps the plain copy at
        // the end of the loop from writing it twice.
        WriteStartWith(out, in, changes);
        continue;
      }
      if (inOurs && in.name() == u"application" && in.namespaceUri() == QLatin1String(kBookmarkNs) &&
          in.attributes().value("name") == QLatin1String(kApplication)) {
        listsUs = true;
        QXmlStreamAttributes changes;
        changes.append("modified", stamp);
        // A count of 4 becomes 5. A missing or unreadable count reads as 0 and becomes 1.
        changes.append("count", QString::number(in.attributes().value("count").toInt() + 1));
        WriteStartWith(out, in, changes);
        continue;
      }
    } else if (in.isEndElement()) {
      // The entry exists but other programs made it: our application goes in just before the
      // closing tag of its applications, which is copied afterwards.
      if (inOurs && in.name() == u"applications" && !listsUs) {
        WriteApplication(out, stamp, 1);
        listsUs = true;
      }
      if (in.name() == u"bookmark") inOurs = false;
      // Only at the end of the list is it certain that the file was not in it. The new entry is
      // written before the closing tag.
      if (in.name() == u"xbel" && !found) WriteBookmark(out, href, stamp);
    }
    out.writeCurrentToken(in);
  }
  // Well-formed XML that holds no xbel element is not our list and must not be rewritten.
  if (!sawList) return {};
  return result;
}

}  // namespace

QString DesktopRecentFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/recently-used.xbel";
}

bool AddDesktopRecent(const QString& file, const QDateTime& now) {
  const QString path = DesktopRecentFile();
  // The data folder may not exist yet. mkpath also succeeds when it is already there.
  if (!QDir().mkpath(QFileInfo(path).path())) return false;
  QByteArray old;
  if (QFile existing(path); existing.exists()) {
    // A list that exists but cannot be read must not be taken for an empty one, or it would be
    // replaced by a list of one entry.
    if (!existing.open(QIODevice::ReadOnly)) return false;
    old = existing.readAll();
  }
  // toEncoded yields plain ASCII, a blank becoming %20, so fromLatin1 loses nothing.
  const QByteArray updated = Updated(old, QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded()), Stamp(now));
  if (updated.isEmpty()) return false;
  // QSaveFile writes beside the list and renames on commit. A failed write makes commit return
  // false and leaves the old list in place.
  QSaveFile save(path);
  if (!save.open(QIODevice::WriteOnly)) return false;
  // What the user opened is nobody else's business.
  if (old.isEmpty()) save.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  save.write(updated);
  return save.commit();
}

}  // namespace zr::ui
