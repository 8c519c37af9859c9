#pragma once
// How the framework's loaders get an asset's bytes. The default reads the file under an asset
// root folder; the resource loader or a test can put its own in.
#include <functional>
#include <string>

namespace framework {

using AssetReader = std::function<bool(const std::string& assetPath, std::string& bytesOut, std::string& errorOut)>;

// Reads "<root>/<assetPath>" (the path as given when root is empty).
AssetReader MakeFolderAssetReader(std::string root);

}  // namespace framework
