/*
 * Builds a file reader as a closure that keeps its own root, joins it to the asset path and names
 * the full path on failure.
 */
#include "framework/loadqueue/AssetReader.h"

#include "engine/platform/Platform.h"

namespace framework {

AssetReader MakeFolderAssetReader(std::string root) {
    return [root = std::move(root)](const std::string& assetPath, std::string& bytesOut, std::string& errorOut) {
        std::string path = root.empty() ? assetPath : root + "/" + assetPath;
        if (engine::Platform::ReadPackagedFile(path, bytesOut)) return true;
        errorOut = "cannot read file '" + path + "'";
        return false;
    };
}

}  // namespace framework
