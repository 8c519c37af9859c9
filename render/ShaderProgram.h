#pragma once
// A GL program built from one shader body for both GL 3.3 core and ES 3.0: only the #version line
// (and the ES precision lines) differ. Uniform locations are looked up once by name and cached.
#include <string>
#include <string_view>
#include <vector>

namespace render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's log in error (name says which program).
    bool Build(const std::string& name, std::string_view vertexBody, std::string_view fragmentBody, bool gles,
               std::string& error);
    void Use() const;
    unsigned Id() const { return program_; }
    const std::string& Name() const { return name_; }
    // -1 when the program has no such active uniform.
    int Uniform(std::string_view name) const;
    // Binds a sampler uniform to a texture unit (program must be in use).
    void SetSampler(std::string_view name, int unit) const;

    // "#version 330 core" or "#version 300 es" plus precision, then the body.
    static std::string Compose(std::string_view body, bool fragment, bool gles);

private:
    struct Location {
        std::string name;
        int location;
    };
    std::string name_;
    unsigned program_ = 0;
    mutable std::vector<Location> locations_;
};

}  // namespace render
