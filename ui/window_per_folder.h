#pragma once
// One window per data folder. The window that runs for a folder owns a well-known name on
// the session bus, derived from the folder, and answers there as desktop programs with one
// window do (org.freedesktop.Application's Activate). A later start for the same folder asks
// it to show itself and ends; where no session bus answers, every start keeps its window.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <chrono>

namespace zdarki {

// The bus name of the window for a data folder, given as its canonical path: the program's
// name and a digest of the path (a bus name allows only letters, digits, "_" and "-").
QString busNameForFolder(const QString& canonicalFolder);

// The object other starts call. Exported with its slots; its interface name is the
// desktop's, so that any tool that activates programs can bring the window up too.
class WindowActivation : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
 public:
  using QObject::QObject;

 public slots:
  void Activate(const QVariantMap& platformData);

 signals:
  void activationAsked();
};

enum class FolderClaim {
  Owned,       // this start keeps its window: it owns the folder's name
  HandedOver,  // the running window was asked to show itself and answered
  NoBus,       // no session bus, or a window that does not answer: this start keeps its window
};

class WindowPerFolder : public QObject {
  Q_OBJECT
 public:
  // How long a running window may take to answer (it may be busy starting up).
  static constexpr std::chrono::seconds kAnswerWait{25};

  // For the data folder, the current one by default.
  explicit WindowPerFolder(const QString& folder, QObject* parent = nullptr);

  // Takes the folder's name for this start, or hands over to the window that holds it. A
  // window that ends while asked leaves the name free: it is tried again.
  FolderClaim claim();

  const QString& busName() const { return busName_; }

 signals:
  // Another start asks for the window (emitted in the event loop, never during claim()).
  void activationAsked();

 private:
  enum class Answer { Shown, Gone, Silent };
  Answer askTheRunningWindow(QDBusConnection& bus) const;
  QString busName_;
  WindowActivation activation_;
};

}  // namespace zdarki
