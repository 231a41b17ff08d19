// The editor's classes grow here; this unit keeps the library non-empty until they do.
namespace app_detail { int g_unused = 0; }
