// The game's subsystems register their components here as they are built.
namespace Marova {
void RegisterGameModule() {}
}  // namespace Marova
