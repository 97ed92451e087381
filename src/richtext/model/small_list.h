#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

// A list that holds its first element in place and more on the heap: for lists that nearly
// always hold one element (a paragraph's parts on pages), where a vector would allocate for
// that one. The part of std::vector's interface the model uses; iterators are pointers and
// are invalidated by every change.
template <typename T>
class SmallList {
public:
    SmallList() : many_(nullptr) {}
    SmallList(const SmallList &other) : SmallList() { append(other); }
    SmallList &operator=(const SmallList &other)
    {
        if (this != &other) {
            clear();
            append(other);
        }
        return *this;
    }
    ~SmallList() { clear(); }

    T *begin() { return onHeap_ ? many_->data() : &one_; }
    T *end() { return begin() + size_; }
    const T *begin() const { return onHeap_ ? many_->data() : &one_; }
    const T *end() const { return begin() + size_; }
    std::size_t size() const { return static_cast<std::size_t>(size_); }
    bool empty() const { return size_ == 0; }
    const T &front() const { return at(0); }
    const T &back() const { return at(size() - 1); }
    const T &at(std::size_t index) const
    {
        if (index >= size())
            throw std::out_of_range("SmallList::at");
        return begin()[index];
    }

    void push_back(const T &value)
    {
        if (onHeap_) {
            many_->push_back(value);
        } else if (size_ == 0) {
            new (&one_) T(value);
        } else {
            auto *many = new std::vector<T>;
            many->reserve(2);
            many->push_back(std::move(one_));
            many->push_back(value);
            one_.~T();
            many_ = many;
            onHeap_ = true;
        }
        ++size_;
    }
    void erase(const T *position)
    {
        if (onHeap_)
            many_->erase(many_->begin() + (position - begin()));
        else
            one_.~T();
        --size_;
    }
    void clear()
    {
        if (onHeap_) {
            delete many_;
            many_ = nullptr;
            onHeap_ = false;
        } else if (size_ == 1) {
            one_.~T();
        }
        size_ = 0;
    }

private:
    void append(const SmallList &other)
    {
        for (const T &value : other)
            push_back(value);
    }

    union {
        T one_;
        std::vector<T> *many_;
    };
    int size_ = 0;
    bool onHeap_ = false;
};
