// The engine stand-in grows here; this unit keeps the library non-empty until it does.
namespace engine_detail { int g_unused = 0; }
