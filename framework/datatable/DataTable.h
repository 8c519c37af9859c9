/*
 * Stores parsed rows so they can be found by Id or walked in the order they were added. An
 * incoming row is created, parsed and checked for a duplicate Id before it enters any container,
 * so a rejected row leaves the table as it was. One container owns the rows and the other two
 * point into it, which means all three must change together. Parse reasons arrive through the
 * per-thread slot in DataRowBase.
 */
#pragma once
// One table of rows of one row class, indexed by Id and kept in file order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/datatable/DataRowBase.h"

namespace framework {

// Lets code that doesn't know the row class fill, count and clear a table.
class DataTableBase {
public:
    DataTableBase(std::string rowTypeName, std::string name)
        : rowTypeName_(std::move(rowTypeName)), name_(std::move(name)) {}
    virtual ~DataTableBase() = default;

    const std::string& RowTypeName() const { return rowTypeName_; }
    const std::string& Name() const { return name_; }
    // "Type" or "Type.Name": how error lines name the table.
    std::string FullName() const { return name_.empty() ? rowTypeName_ : rowTypeName_ + "." + name_; }

    // Identifies the row class at run time, for code that holds only the base.
    virtual std::type_index RowType() const = 0;
    virtual size_t Count() const = 0;
    virtual bool HasDataRow(int id) const = 0;
    virtual void RemoveAllDataRows() = 0;
    // Parse one row and add it; false with the reason (parse failure, duplicate Id).
    virtual bool AddDataRow(std::string_view text, void* userData, std::string& error) = 0;
    virtual bool AddDataRow(const std::uint8_t* bytes, size_t start, size_t length, void* userData,
                            std::string& error) = 0;

private:
    std::string rowTypeName_;
    std::string name_;
};

template <class T>
class DataTable : public DataTableBase {
    static_assert(std::is_base_of_v<DataRowBase, T>, "rows derive from DataRowBase");

public:
    using DataTableBase::DataTableBase;

    std::type_index RowType() const override { return std::type_index(typeid(T)); }
    size_t Count() const override { return ordered_.size(); }
    bool HasDataRow(int id) const override { return byId_.count(id) != 0; }

    // Null when absent.
    const T* GetDataRow(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    // First row in file order that matches; null when none does.
    template <class Pred>
    const T* GetDataRow(Pred&& pred) const {
        // A linear scan that stops at the first match, unlike the hash lookup by Id.
        for (const T* row : ordered_)
            if (pred(*row)) return row;
        return nullptr;
    }
    // Every matching row in file order, into a list the caller may reuse.
    template <class Pred>
    void GetDataRows(Pred&& pred, std::vector<const T*>& out) const {
        // Earlier contents of the list are dropped, even when nothing matches.
        out.clear();
        for (const T* row : ordered_)
            if (pred(*row)) out.push_back(row);
    }
    template <class Pred>
    std::vector<const T*> GetDataRows(Pred&& pred) const {
        std::vector<const T*> out;
        GetDataRows(std::forward<Pred>(pred), out);
        return out;
    }
    const std::vector<const T*>& GetAllDataRows() const { return ordered_; }
    const T* MinIdDataRow() const { return Extreme(true); }
    const T* MaxIdDataRow() const { return Extreme(false); }

    // Invalidates every row pointer handed out before. The owning container is cleared last, so
    // the other two never hold dangling pointers.
    void RemoveAllDataRows() override {
        byId_.clear();
        ordered_.clear();
        rows_.clear();
    }

    bool AddDataRow(std::string_view text, void* userData, std::string& error) override {
        auto row = std::make_unique<T>();
        // Removes a reason left by an earlier parse on this thread, which could otherwise be
        // reported for this row.
        DataRowBase::ClearParseError();
        if (!row->ParseDataRow(text, userData)) return ParseFailed(error);
        return Add(std::move(row), error);
    }

    bool AddDataRow(const std::uint8_t* bytes, size_t start, size_t length, void* userData,
                    std::string& error) override {
        auto row = std::make_unique<T>();
        DataRowBase::ClearParseError();
        if (!row->ParseDataRow(bytes, start, length, userData)) return ParseFailed(error);
        return Add(std::move(row), error);
    }

private:
    // Covers parsers that return false without calling Fail by using a general message. The reason
    // is copied before the slot is cleared, because LastParseError returns a reference to it.
    static bool ParseFailed(std::string& error) {
        error = DataRowBase::LastParseError().empty() ? "the row did not parse" : DataRowBase::LastParseError();
        DataRowBase::ClearParseError();
        return false;
    }

    // Takes ownership of the row. On a duplicate Id the first row stays and the new one is
    // destroyed on return.
    bool Add(std::unique_ptr<T> row, std::string& error) {
        int id = row->Id();
        if (byId_.count(id)) {
            error = "duplicate Id " + std::to_string(id);
            return false;
        }
        // The raw pointers are taken before the move empties row. They stay valid as rows_ grows,
        // since each row has its own heap allocation.
        byId_.emplace(id, row.get());
        ordered_.push_back(row.get());
        rows_.push_back(std::move(row));
        return true;
    }

    // Scans all rows, because neither container is sorted by Id: for Ids 7, 3, 9 the minimum is 3
    // and the maximum 9. An empty table gives null.
    const T* Extreme(bool min) const {
        const T* best = nullptr;
        for (const T* row : ordered_)
            if (!best || (min ? row->Id() < best->Id() : row->Id() > best->Id())) best = row;
        return best;
    }

    // Sole owner of the rows; the two members below only point to them.
    std::vector<std::unique_ptr<T>> rows_;
    std::vector<const T*> ordered_;
    std::unordered_map<int, const T*> byId_;
};

}  // namespace framework
