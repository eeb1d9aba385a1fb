#pragma once
// Slots of one size carved from blocks of many. A return file of 100,000 titles makes each title
// and its parts one by one; taking them from blocks spares the general heap a search per object,
// keeps one file's titles together, and lets the large blocks be huge pages, faulted in once
// instead of page by page. A block goes back to the system as soon as its last slot is given back
// (all but the one new slots come from), so the slots cost little more than the objects alive.
#include <cstddef>
#include <mutex>
#include <new>

namespace gbcob {

class ReservaBlocos {
public:
    // Slots of tamanho bytes; the first block holds primeiroBloco of them, each next one twice
    // as many, up to what a huge page holds.
    explicit ReservaBlocos(std::size_t tamanho, std::size_t primeiroBloco = 16);
    // Frees the block slots were last taken from; every slot must have been given back.
    ~ReservaBlocos();
    ReservaBlocos(const ReservaBlocos &) = delete;
    ReservaBlocos &operator=(const ReservaBlocos &) = delete;

    // A slot of this reserve's size (raises std::bad_alloc when memory runs out).
    void *Obter();
    // Gives back a slot that Obter of any reserve returned (null does nothing); any thread may.
    static void Devolver(void *slot) noexcept;

    // Blocks held now (for the tests: a block is freed with its last slot).
    std::size_t Blocos() const;

    // The one reserve of each slot size, never destroyed: objects of static lifetime may give
    // their slots back after every other static is gone.
    template <std::size_t Tamanho>
    static ReservaBlocos &DoTamanho()
    {
        static ReservaBlocos *const reserva = new ReservaBlocos(Tamanho);
        return *reserva;
    }

private:
    struct Bloco;
    struct Cabecalho;
    void Liberar(Cabecalho *slot) noexcept;
    Bloco *NovoBloco();
    void LiberarBloco(Bloco *b) noexcept;
    void TirarDosParciais(Bloco *b) noexcept;

    const std::size_t m_tamanho;  // a slot with its header, rounded to the alignment
    const std::size_t m_maximoBloco;
    std::size_t m_proximoBloco;
    mutable std::mutex m_mutex;
    Bloco *m_atual = nullptr;     // where new slots are taken from
    Bloco *m_parciais = nullptr;  // other blocks with free slots
    std::size_t m_blocos = 0;
};

// The standard allocator face of the reserves, for std::allocate_shared: one object at a time
// from the reserve of its size, arrays from the heap.
template <class T>
struct AlocadorReserva {
    using value_type = T;
    AlocadorReserva() noexcept = default;
    template <class U>
    AlocadorReserva(const AlocadorReserva<U> &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t), "a slot is aligned as the heap's blocks");
        if (n == 1)
            return static_cast<T *>(ReservaBlocos::DoTamanho<sizeof(T)>().Obter());
        return static_cast<T *>(::operator new(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n) noexcept
    {
        if (n == 1)
            ReservaBlocos::Devolver(p);
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const AlocadorReserva<U> &) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const AlocadorReserva<U> &) const noexcept
    {
        return false;
    }
};

}  // namespace gbcob
