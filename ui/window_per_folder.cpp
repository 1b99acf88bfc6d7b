#include "window_per_folder.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QThread>

namespace zdarki {
namespace {

const QString kObjectPath = QStringLiteral("/io/github/zdarki/Zdarki");
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// A window that ends between a start's failed claim and its call leaves the name free for a
// moment; a start tries this many times before it keeps its own window.
constexpr int kClaimAttempts = 20;
constexpr unsigned long kBetweenAttemptsMilliseconds = 50;

}  // namespace

QString busNameForFolder(const QString& canonicalFolder) {
  const QByteArray digest =
      QCryptographicHash::hash(QFile::encodeName(canonicalFolder), QCryptographicHash::Sha256)
          .toHex()
          .left(32);
  return QStringLiteral("io.github.zdarki.Zdarki.Folder_") + QString::fromLatin1(digest);
}

void WindowActivation::Activate(const QVariantMap&) { emit activationAsked(); }

WindowPerFolder::WindowPerFolder(const QString& folder, QObject* parent)
    : QObject(parent), busName_(busNameForFolder(QDir(folder).canonicalPath())) {
  // Queued: a call is answered at once, and the window shows itself after the answer.
  connect(&activation_, &WindowActivation::activationAsked, this, &WindowPerFolder::activationAsked,
          Qt::QueuedConnection);
}

FolderClaim WindowPerFolder::claim() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return FolderClaim::NoBus;
  // The object is in place before the name: a call that comes right after the name was
  // taken waits in the queue for the event loop instead of finding nobody.
  if (!bus.registerObject(kObjectPath, &activation_, QDBusConnection::ExportAllSlots))
    return FolderClaim::NoBus;
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    if (bus.registerService(busName_)) return FolderClaim::Owned;
    const Answer answer = askTheRunningWindow(bus);
    if (answer == Answer::Shown) {
      bus.unregisterObject(kObjectPath);
      return FolderClaim::HandedOver;
    }
    if (answer == Answer::Silent) break;  // a window that hangs: this start keeps its own
    QThread::msleep(kBetweenAttemptsMilliseconds);
  }
  bus.unregisterObject(kObjectPath);
  return FolderClaim::NoBus;
}

WindowPerFolder::Answer WindowPerFolder::askTheRunningWindow(QDBusConnection& bus) const {
  QDBusMessage call =
      QDBusMessage::createMethodCall(busName_, kObjectPath, kInterface, QStringLiteral("Activate"));
  call << QVariantMap{};
  const QDBusMessage reply =
      bus.call(call, QDBus::Block, static_cast<int>(std::chrono::milliseconds(kAnswerWait).count()));
  if (reply.type() == QDBusMessage::ReplyMessage) return Answer::Shown;
  const QDBusError::ErrorType error = QDBusError(reply).type();
  return error == QDBusError::NoReply || error == QDBusError::Timeout ? Answer::Silent : Answer::Gone;
}

}  // namespace zdarki
