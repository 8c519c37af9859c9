// The framework's facilities are installed into a world from here as they are built.
namespace framework {
void RegisterFrameworkModule() {}
}  // namespace framework
