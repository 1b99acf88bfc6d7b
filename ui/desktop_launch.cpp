#include "desktop_launch.h"

#include <gio/gio.h>

#include <memory>

namespace zdarki {
namespace {

// GLib hands out objects and lists the caller must release; each holder releases its own.
struct ObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename Object>
using Held = std::unique_ptr<Object, ObjectRelease>;

struct ListRelease {  // the list only: its items have holders of their own
  void operator()(GList* list) const { g_list_free(list); }
};

struct ErrorRelease {
  void operator()(GError* error) const { g_error_free(error); }
};

}  // namespace

bool openWithDesktopTextEditor(const std::string& path) {
  // A local file is all the editor is given, so an editor that takes only paths will do.
  const Held<GAppInfo> editor(g_app_info_get_default_for_type("text/plain", FALSE));
  if (!editor) return false;
  const Held<GFile> file(g_file_new_for_path(path.c_str()));
  const std::unique_ptr<GList, ListRelease> files(g_list_prepend(nullptr, file.get()));
  GError* failure = nullptr;
  const bool started = g_app_info_launch(editor.get(), files.get(), nullptr, &failure) != FALSE;
  const std::unique_ptr<GError, ErrorRelease> heldFailure(failure);
  return started;
}

}  // namespace zdarki
