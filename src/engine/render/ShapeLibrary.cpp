/*
 * Turns recipes written as markup into meshes. Build answers from a cache of meshes still in use,
 * and on a miss an interpreter walks the recipe's elements and adds their solids to one builder.
 * What an element inherits travels down the tree in a scope that is copied at each level, so a
 * change reaches the children but not the siblings. The attributes of an element record which of
 * them were read, and those left over are either arguments for another shape or an error. Land
 * hands its surface to its children, which scattered and grounded elements sample for their
 * height.
 */
#include "engine/render/ShapeLibrary.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Text.h"

namespace Engine {
namespace {

using Parameters = std::map<std::string, std::string>;

// Counts shapes used within shapes, not groups. Without a limit, a shape that uses itself would
// recurse until the stack ran out.
constexpr int MaxNesting = 32;

// Splits a flat list into points: 0 1 2 3 makes two Vector2, (0, 1) and (2, 3). An empty list
// gives no points, and a remainder throws.
template <class Point>
std::vector<Point> Grouped(const std::vector<float>& numbers) {
    constexpr int Size = Point::length();
    if (numbers.size() % Size) throw std::invalid_argument(fmt::format("expected numbers in groups of {}", Size));
    std::vector<Point> points(numbers.size() / Size);
    for (std::size_t i = 0; i < numbers.size(); i++) points[i / Size][int(i % Size)] = numbers[i];
    return points;
}

Color ToColor(Vector4 value) { return {value.r, value.g, value.b, value.a}; }

/// The attributes of one recipe element, with $parameters filled in. It notes which were read, to catch misspellings.
class Attributes {
public:
    // Parameters are filled in for the whole element at once, so an unknown one throws even where
    // "if" would have skipped the element.
    Attributes(const Markup& node, const Parameters& parameters) {
        for (const auto& attribute : node.Attributes) _values[attribute.Name] = Substitute(attribute.Value, parameters);
    }

    std::optional<std::string> Text(const std::string& name) {
        const auto found = _values.find(name);
        if (found == _values.end()) return std::nullopt;
        _read.insert(name);
        return found->second;
    }
    std::vector<float> Numbers(const std::string& name) { return ParseNumbers(Text(name).value_or("")); }
    // Only the exact text "true" counts as true. Other text is false, and the fallback serves only
    // a missing attribute.
    bool Flag(const std::string& name, bool fallback) {
        const auto text = Text(name);
        return text ? *text == "true" : fallback;
    }
    float Number(const std::string& name, float fallback) { return Vector(name, glm::vec1(fallback)).x; }
    int Count(const std::string& name, int fallback) { return TruncateToInt(Number(name, float(fallback))); }
    // Takes four numbers or a # colour; three numbers throw. A lone number sets alpha too, so 0.5
    // is a half-transparent grey.
    Color Paint(const std::string& name, Color fallback) { return ToColor(Vector(name, fallback.ToVector())); }

    /// One number stands for all components.
    template <class Point>
    Point Vector(const std::string& name, Point fallback) {
        const auto numbers = Numbers(name);
        if (numbers.empty()) return fallback;
        // Surplus whole groups are ignored: for a Vector2, four numbers give the first pair, while
        // three throw.
        return numbers.size() == 1 ? Point(numbers[0]) : Grouped<Point>(numbers).front();
    }
    template <class Point>
    std::vector<Point> Points(const std::string& name, std::size_t atLeast) {
        auto points = Grouped<Point>(Numbers(name));
        if (points.size() < atLeast) throw std::invalid_argument(fmt::format("{} needs {} points", name, atLeast));
        return points;
    }

    // Handing the attributes out marks them as read, so a second call on the same object returns
    // nothing.
    Parameters TakeUnread() {
        Parameters unread;
        for (const auto& entry : _values) {
            if (_read.insert(entry.first).second) unread.insert(entry);
        }
        return unread;
    }

private:
    static std::string Substitute(std::string text, const Parameters& parameters) {
        for (auto at = text.find('$'); at != text.npos; at = text.find('$', at)) {
            auto end = at + 1;
            while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) end++;
            const auto found = parameters.find(text.substr(at + 1, end - at - 1));
            if (found == parameters.end())
                throw std::invalid_argument("unknown parameter " + text.substr(at, end - at));
            text.replace(at, end - at, found->second);
            // Goes on behind the inserted value, so a $ inside a value is not expanded again and
            // the loop must end.
            at += found->second.size();
        }
        return text;
    }

    Parameters _values;
    std::set<std::string> _read;
};

// A point is scaled first, then rotated, then moved.
Matrix4 Placement(Vector3 position, Vector3 degrees, Vector3 scale) {
    return glm::scale(glm::translate(Matrix4(1), position) * glm::mat4_cast(Euler(degrees)), scale);
}

float PointNoise(Vector3 point, int seed) {
    constexpr float Grain = 97;
    return LatticeNoise(RoundToInt(point.x * Grain), RoundToInt(point.z * Grain), RoundToInt(point.y * Grain) + seed);
}

/// Colours by height, from "#base height #colour height #colour ...".
struct Bands {
    // Flat groups of five, four for a colour and one for the height where the next colour starts,
    // ending with a colour. Valid sizes are therefore 0, 4, 9, 14 and so on.
    std::vector<float> numbers;

    explicit Bands(std::vector<float> list) : numbers(std::move(list)) {
        if (!numbers.empty() && numbers.size() % 5 != 4)
            throw std::invalid_argument("bands: colour, height, colour ...");
    }
    // Needs a list that is not empty, which the caller checks. With one limit at 1 there are 9
    // numbers: height 1.5 steps to index 5, the second colour, and so does exactly 1, while 0.9
    // stays at index 0.
    Color At(float height) const {
        std::size_t at = 0;
        while (at + 4 < numbers.size() && height >= numbers[at + 4]) at += 5;
        return {numbers[at], numbers[at + 1], numbers[at + 2], numbers[at + 3]};
    }
};

/// The surface of a <land> element, on which its children can stand.
struct Ground {
    struct Spot {
        float height = 0;
        /// 1 on level ground, 0 on a wall.
        float level = 1;
    };

    // The points lie row after row, with this many in each.
    int columns = 0;
    std::vector<Vector3> points;
    Vector2 radius{1};

    // Tests the two triangles of each grid cell and returns the first hit, which need not be the
    // highest where the land folds over itself. Empty when the place is off the land.
    std::optional<Spot> At(Vector2 place) const {
        for (std::size_t i = 0; i + columns + 1 < points.size(); i++) {
            // The last point of a row has no neighbour to its right; the next index already
            // belongs to the following row.
            if (int(i) % columns == columns - 1) continue;
            if (auto spot = On(points[i], points[i + 1], points[i + columns + 1], place)) return spot;
            if (auto spot = On(points[i], points[i + columns + 1], points[i + columns], place)) return spot;
        }
        return std::nullopt;
    }

    // Each weight is twice the signed area of the triangle opposite a corner, and together they
    // make the upward part of the normal. Requiring them not to be negative finds places inside or
    // on an edge, and only in triangles that face up. For a = (0, 0, 0), b = (0, 1, 1), c = (1, 0,
    // 0) and place (0.25, 0.25) the weights are 0.5, 0.25 and 0.25, so the height is 0.25. The y
    // of `place` is a z in space.
    static std::optional<Spot> On(Vector3 a, Vector3 b, Vector3 c, Vector2 place) {
        const auto side = [&](Vector3 from, Vector3 to) {
            return (to.z - from.z) * (place.x - from.x) - (to.x - from.x) * (place.y - from.z);
        };
        const float wa = side(b, c), wb = side(c, a), wc = side(a, b), sum = wa + wb + wc;
        if (wa < 0 || wb < 0 || wc < 0 || sum <= 0) return std::nullopt;
        return Spot{(a.y * wa + b.y * wb + c.y * wc) / sum, Normalized(glm::cross(b - a, c - a)).y};
    }
};

}  // namespace

// Makes one mesh. Nested shapes draw into the same builder, and the recipes are held by reference,
// so they must outlive it.
class ShapeLibrary::Interpreter {
public:
    explicit Interpreter(const Recipes& recipes) : _recipes(recipes) {}

    std::shared_ptr<Mesh> Run(const std::string& shape, const Parameters& parameters) {
        Use(shape, parameters, {});
        auto mesh = _builder.Finish();
        mesh->name = shape;
        return mesh;
    }

private:
    /// What an element inherits from those around it.
    struct Scope {
        // Points to a map on the stack of Use, which lives until the children are drawn.
        const Parameters* parameters = nullptr;
        // Belongs to the enclosing Land call. Null outside land and below a scatter element.
        const Ground* ground = nullptr;
        MeshBuilder::Brush brush;
        float vary = 0;
        int depth = 0;
    };

    // The used shape keeps the caller's brush, placement and ground but sees only its own
    // parameters. The recipe's attributes are both the defaults and the list of names that may be
    // given.
    void Use(const std::string& name, const Parameters& given, Scope scope) {
        const auto found = _recipes.find(name);
        if (found == _recipes.end()) throw std::invalid_argument(fmt::format("no shape named \"{}\"", name));
        if (++scope.depth > MaxNesting) throw std::invalid_argument(fmt::format("shape \"{}\" uses itself", name));
        Parameters parameters;
        for (const auto& attribute : found->second.Attributes) parameters[attribute.Name] = attribute.Value;
        for (const auto& [key, value] : given) {
            if (!parameters.contains(key))
                throw std::invalid_argument(fmt::format("{} has no parameter {}", name, key));
            parameters[key] = value;
        }
        scope.parameters = &parameters;
        Children(found->second, scope);
    }

    void Children(const Markup& parent, const Scope& scope) {
        for (const auto& node : parent.Children) {
            try {
                // A fault is caught at the innermost element being drawn, so the message is tied
                // to the element that caused it.
                Element(node, scope);
            } catch (const std::invalid_argument& error) {
                node.Fail(error.what());
            }
        }
    }

    void Element(const Markup& node, Scope scope) {
        Attributes attributes(node, *scope.parameters);
        // Comes before the other reads, so a skipped element is not checked for unknown
        // attributes.
        if (!attributes.Flag("if", true)) return;
        auto& brush = scope.brush;
        brush.color = attributes.Paint("color", brush.color);
        brush.smooth = attributes.Flag("smooth", brush.smooth);
        brush.twoSided = attributes.Flag("twoSided", brush.twoSided);
        brush.bone = attributes.Number("bone", brush.bone);
        brush.glow = attributes.Number("glow", brush.glow);
        scope.vary = attributes.Number("vary", scope.vary);

        // Each copy starts from the parent's placement; building on brush.placement itself would
        // pile the copies on one another.
        const Matrix4 outer = brush.placement;
        for (const Matrix4& copy : Copies(attributes, scope)) {
            brush.placement = outer * copy;
            Draw(node, attributes, scope);
        }
        // Has to follow Draw, which reads the attributes that belong to the tag. For "use" the
        // rest are arguments, and Use rejects the names that the shape lacks.
        for (const auto& [name, value] : attributes.TakeUnread()) {
            if (node.Tag != "use") throw std::invalid_argument("unknown attribute " + name);
        }
    }

    // Copy number i is placed by `at`, `rot` and `size`, then turned i times about the parent's
    // origin and moved i steps. So at="2 0 0" turn="0 90 0" repeat="4" makes a ring of radius 2.
    static std::vector<Matrix4> Copies(Attributes& attributes, const Scope& scope) {
        Vector3 at = attributes.Vector("at", Vector3(0));
        // The flag is read first, so that it counts as known where there is no ground. The land's
        // height is added to the y of `at`, looked up once for all copies, and is 0 beyond the
        // land's edge.
        if (attributes.Flag("grounded", false) && scope.ground) {
            at.y += scope.ground->At({at.x, at.z}).value_or(Ground::Spot{}).height;
        }
        const Matrix4 own = Placement(at, attributes.Vector("rot", Vector3(0)), attributes.Vector("size", Vector3(1)));
        const Vector3 step = attributes.Vector("step", Vector3(0)), turn = attributes.Vector("turn", Vector3(0));
        const bool mirror = attributes.Flag("mirror", false);
        std::vector<Matrix4> copies;
        for (int i = 0, count = attributes.Count("repeat", 1); i < count; i++) {
            copies.push_back(Placement(step * float(i), turn * float(i), Vector3(1)) * own);
            // Mirrors the finished copy across the parent's x = 0, so repeat="3" gives six copies.
            if (mirror) copies.push_back(glm::scale(Matrix4(1), {-1, 1, 1}) * copies.back());
        }
        return copies;
    }

    void Draw(const Markup& node, Attributes& attributes, const Scope& scope) {
        const std::string_view tag = node.Tag;
        if (tag == "group") return Children(node, scope);
        if (tag == "scatter") return Scatter(node, attributes, scope);
        if (tag == "land") return Land(node, attributes, scope);
        if (tag == "use") {
            const std::string shape = attributes.Text("shape").value_or("");
            // Works on a copy of the attributes, because taking the unread ones marks them: with
            // repeat="2" the second round would otherwise pass no arguments. The shape's name is
            // read beforehand to keep it out of them.
            return Use(shape, Attributes(attributes).TakeUnread(), scope);
        }
        SetBrush(attributes, scope);
        Solid(tag, attributes);
    }

    void SetBrush(Attributes& attributes, const Scope& scope) {
        _builder.brush = scope.brush;
        // The values are captured by copy, since the builder keeps this function after the call
        // has ended.
        _builder.brush.paint = [bands = Bands(attributes.Numbers("bands")), vary = scope.vary,

                                range = attributes.Vector("over", Vector2(0, 1)),
                                bones = attributes.Points<Vector2>("bones", 0)](MeshVertex& vertex, Vector3 centre) {
            const float along = InverseLerp(range.x, range.y, vertex.position.y);
            // The band follows the centre and not the vertex, so vertices with the same centre
            // share one colour instead of blending across a limit.
            if (!bands.numbers.empty()) vertex.color = bands.At(centre.y);

            // Only the first pair is used, as the bones at the two ends of `over`. With bones="0
            // 3", a vertex halfway up gets 1.5, a blend of neighbouring bones.
            if (!bones.empty()) vertex.bone = Lerp(bones[0].x, bones[0].y, along);
            // Noise from 0 to 1 becomes a factor from 1 - vary to 1 + vary, so 0.8 to 1.2 for 0.2.
            // The old alpha is put back.
            vertex.color = (vertex.color * (1 + vary * (PointNoise(centre, 0) * 2 - 1))).WithAlpha(vertex.color.a);
        };
    }

    void Solid(std::string_view tag, Attributes& attributes) {
        const auto sides = [&](int fallback) { return std::max(3, attributes.Count("sides", fallback)); };
        if (tag == "box") return _builder.Box(attributes.Vector("taper", Vector2(1)));
        if (tag == "sphere") return _builder.Sphere(sides(8), std::max(2, attributes.Count("rings", 5)));
        if (tag == "lathe") return _builder.Lathe(attributes.Points<Vector2>("profile", 2), sides(8));
        if (tag == "prism") return _builder.Prism(attributes.Points<Vector2>("outline", 3));
        if (tag == "polygon") return _builder.Polygon(attributes.Points<Vector3>("points", 3));
        if (tag == "sheet") return Sheet(attributes);
        if (tag == "card") return Card(attributes.Vector("uv", Vector4(0, 0, 1, 1)));
        if (tag != "tube") throw std::invalid_argument(fmt::format("unknown element <{}>", tag));

        const auto points = attributes.Points<Vector3>("path", 2);
        const Vector2 radius = attributes.Vector("radius", Vector2(1));
        std::vector<Vector4> path;
        for (Vector3 point : points) {
            // The radius changes evenly by point, not by length: radius="2 1" over three points
            // gives 2, 1.5 and 1. At least two points are required, so the divisor is never 0.
            path.emplace_back(point, Lerp(radius.x, radius.y, float(path.size()) / float(points.size() - 1)));
        }
        _builder.Tube(path, sides(4));
    }

    void Card(Vector4 uv) {
        _builder.Surface(2, 2, [&](int row, int column, MeshVertex& vertex) {
            vertex.position = {float(column) - 0.5f, float(row) - 0.5f, 0};
            // Negating x reverses the winding, and so the side that faces front. The u coordinates
            // are swapped to match: the corner at (-0.5, 0.5) gets the first uv pair.
            vertex.position.x *= -1;
            vertex.uv = {column ? uv.x : uv.z, row ? uv.y : uv.w};
        });
    }

    /// Rows of points; with `colors`, each strip between two rows has its own.
    void Sheet(Attributes& attributes) {
        const int columns = std::max(2, attributes.Count("columns", 2));
        const auto points = attributes.Points<Vector3>("points", std::size_t(2 * columns));
        const auto colors = attributes.Points<Vector4>("colors", 0);
        // Each strip is a surface of its own so that it can have its own colour. Strips beyond the
        // last colour keep that one, and points that do not fill a row are left out.
        for (int strip = 0; strip + 1 < int(points.size()) / columns; strip++) {
            if (strip < int(colors.size())) _builder.brush.color = ToColor(colors[strip]);
            _builder.Surface(2, columns, [&](int row, int column, MeshVertex& vertex) {
                vertex.position = points[(strip + row) * columns + column];
            });
        }
    }

    /// An island or a hill: a profile of (share of the radius, share of the height) pairs, roughened by noise.
    static Ground Survey(Attributes& attributes) {
        // Each profile pair becomes a ring of points. A ring has one point more than it has sides,
        // and `column % sides` makes that last point equal the first, which closes the seam.
        const auto profile = attributes.Points<Vector2>("profile", 2);
        const int sides = std::max(3, attributes.Count("sides", 24)), seed = attributes.Count("seed", 0);
        const float height = attributes.Number("height", 1), rough = attributes.Number("rough", 0.3f);
        const float ragged = attributes.Number("ragged", 0.25f);
        Ground ground{.columns = sides + 1, .radius = attributes.Vector("radius", Vector2(1))};
        for (int row = 0; row < int(profile.size()); row++) {
            for (int column = 0; column <= sides; column++) {
                // Moves a point by at most 0.3 of a step for noise from 0 to 1, so neighbours in a
                // ring cannot change places.
                const float shift = (LatticeNoise(column % sides, row, seed) - 0.5f) * 0.6f;
                const float angle = 2 * Pi * (float(column % sides) + shift) / float(sides);
                const Vector2 heading{std::sin(angle), std::cos(angle)};
                // Depends on the direction alone, so the rings bulge in and out together and bays
                // run through the whole slope.
                const float coast = ValueNoise(heading * 1.7f, seed) + ValueNoise(heading * 4.3f, seed + 1) / 2 - 0.75f;
                const Vector2 place = heading * profile[row].x * (1 + 2 * ragged * coast);
                // Relief multiplies the height, so profile points at height 0 stay at exactly 0
                // however rough the land is.
                const float relief = ValueNoise(place * 2.6f, seed + 2) + ValueNoise(place * 7.f, seed + 3) / 2 - 0.75f;
                ground.points.emplace_back(place.x * ground.radius.x,
                                           profile[row].y * height * (1 + 2 * rough * relief),
                                           place.y * ground.radius.y);
            }
        }
        return ground;
    }

    void Land(const Markup& node, Attributes& attributes, Scope scope) {
        const Ground ground = Survey(attributes);
        const Color cliff = attributes.Paint("cliff", Color::Clear());
        // A normal's y is the cosine of the slope, so a smaller value is steeper: 50 degrees gives
        // about 0.64.
        const float steep = std::cos(attributes.Number("steep", 50) * DegreesToRadians);
        SetBrush(attributes, scope);
        // Wraps the paint that SetBrush has just set, so that order matters. The cliff colour
        // comes last and replaces bands and variation; with the default, whose alpha is 0, it is
        // off.
        _builder.brush.paint = [=, plain = _builder.brush.paint](MeshVertex& vertex, Vector3 centre) {
            plain(vertex, centre);
            if (cliff.a > 0 && vertex.normal.y < steep) vertex.color = cliff;
        };
        _builder.Surface(int(ground.points.size()) / ground.columns, ground.columns,
                         [&](int row, int column, MeshVertex& vertex) {
                             vertex.position = ground.points[row * ground.columns + column];
                         });
        scope.ground = &ground;
        Children(node, scope);
    }

    /// Copies of the children, turned and sized at random, on the land around it or in a level ellipse.
    void Scatter(const Markup& node, Attributes& attributes, Scope scope) {
        // Ends the search where little land qualifies: a count of 10 gets at most 120 tries, and
        // fewer copies may be placed.
        constexpr int TriesPerCopy = 12;
        // The cosine of about 52 degrees; steeper spots are passed over.
        constexpr float LeastLevel = 0.62f;
        // Taken away from the children, since each copy is already set at the height of its spot
        // and a grounded child would be raised twice.
        const Ground* ground = std::exchange(scope.ground, nullptr);
        const int count = attributes.Count("count", 1), seed = attributes.Count("seed", 0);
        const Vector2 radius = attributes.Vector("radius", ground ? ground->radius : Vector2(1));
        const Vector2 heights = attributes.Vector("heights", Vector2(0, std::numeric_limits<float>::max()));
        const Vector2 sizes = attributes.Vector("sizes", Vector2(1));
        const Matrix4 outer = scope.brush.placement;
        for (int attempt = 0, placed = 0; placed < count && attempt < count * TriesPerCopy; attempt++) {
            // Values are picked by attempt, draw and seed rather than from a running generator, so
            // a rejected attempt does not shift the values of later ones.
            const auto random = [&](int draw) { return LatticeNoise(attempt, draw, seed); };
            const float angle = 2 * Pi * random(0);
            // The square root spreads copies evenly over the area; without it they would crowd the
            // middle. A draw of 0.25 lands at half the radius.
            const Vector2 place = Vector2(std::sin(angle), std::cos(angle)) * std::sqrt(random(1)) * radius;
            const auto spot = ground ? ground->At(place) : Ground::Spot{};
            // Without land the spot is level at height 0. The default lower limit of 0 also keeps
            // copies off land that lies below 0.
            if (!spot || spot->level < LeastLevel || spot->height < heights.x || spot->height > heights.y) continue;
            scope.brush.placement = outer * Placement({place.x, spot->height, place.y}, {0, 360 * random(2), 0},
                                                      Vector3(Lerp(sizes.x, sizes.y, random(3))));
            Children(node, scope);
            placed++;
        }
    }

    const Recipes& _recipes;
    MeshBuilder _builder;
};

ShapeLibrary& ShapeLibrary::Shared() {
    static ShapeLibrary library = [] {
        ShapeLibrary loaded;
        for (const auto& name : Content::List("scenes/shapes", ".shapes")) loaded.Add(Markup::Load(name));
        return loaded;
    }();
    return library;
}

void ShapeLibrary::Add(const Markup& file) {
    for (const auto& shape : file.Children) {
        // emplace leaves the first recipe in place when the name is taken.
        if (!_recipes.emplace(shape.Require("name"), shape).second) shape.Fail("a second shape of this name");
    }
}

std::vector<std::string> ShapeLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : _recipes) names.push_back(entry.first);
    return names;
}

std::shared_ptr<const Mesh> ShapeLibrary::Build(const std::string& shape, const std::string& parameters) {
    // The key is the parameter text as written, so "a=1;b=2" and "b=2;a=1" are built separately.
    auto& known = _built[{shape, parameters}];
    auto mesh = known.lock();
    // The cache holds weak pointers, so a mesh goes with its last user and is built anew when next
    // asked for. If building throws, the entry stays empty and the next call tries again.
    if (!mesh) known = mesh = Interpreter(_recipes).Run(shape, ParseAssignments(parameters));
    return mesh;
}

// Splits at the first =, so a value may contain more of them. Empty items, such as after a final
// semicolon, are skipped, and the last of two equal names wins.
std::map<std::string, std::string> ParseAssignments(std::string_view text) {
    std::map<std::string, std::string> values;
    for (const auto& item : Split(text, ';')) {
        if (Trim(item).empty()) continue;
        const auto equals = item.find('=');
        if (equals == item.npos) throw std::invalid_argument(fmt::format("expected name=value, not \"{}\"", item));
        values[std::string(Trim(item.substr(0, equals)))] = Trim(item.substr(equals + 1));
    }
    return values;
}

// A colour counts as four numbers, which lets colours and heights share a list: "#FF0000 2" gives
// 1 0 0 1 2.
std::vector<float> ParseNumbers(std::string_view text) {
    constexpr std::string_view Separators = " ,\t\r\n";
    std::vector<float> numbers;
    for (auto at = text.find_first_not_of(Separators); at != text.npos; at = text.find_first_not_of(Separators, at)) {
        // For the last word the end is npos, and substr cuts the oversized length down to what is
        // left.
        const auto word = text.substr(at, text.find_first_of(Separators, at) - at);
        const char* end = word.data() + word.size();
        at += word.size();
        float number = 0;
        std::uint32_t bytes = 0;
        if (word[0] == '#' && (word.size() == 7 || word.size() == 9) &&
            std::from_chars(word.data() + 1, end, bytes, 16).ptr == end) {
            // Six digits carry no alpha, so an opaque one is appended: FF0000 becomes FF0000FF.
            if (word.size() == 7) bytes = bytes << 8 | 255;
            for (int shift : {24, 16, 8, 0}) numbers.push_back(float(bytes >> shift & 255) / 255);
        } else if (std::from_chars(word.data(), end, number).ptr == end) {
            numbers.push_back(number);
        } else {
            throw std::invalid_argument(fmt::format("\"{}\" is neither a number nor a colour", word));
        }
    }
    return numbers;
}

}  // namespace Engine
