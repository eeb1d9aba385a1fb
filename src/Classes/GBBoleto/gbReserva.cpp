#include "Classes/GBBoleto/gbReserva.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <sys/mman.h>

// Memory checkers see each slot taken as a block of its own and a free slot as unreachable: the
// address sanitizer by poisoning, memcheck as a memory pool. Without them these do nothing.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#else
#define VALGRIND_CREATE_MEMPOOL(pool, rz, zeroed) ((void)0)
#define VALGRIND_DESTROY_MEMPOOL(pool) ((void)0)
#define VALGRIND_MEMPOOL_ALLOC(pool, addr, size) ((void)0)
#define VALGRIND_MEMPOOL_FREE(pool, addr) ((void)0)
#define VALGRIND_MAKE_MEM_NOACCESS(addr, size) ((void)0)
#define VALGRIND_MAKE_MEM_UNDEFINED(addr, size) ((void)0)
#endif

namespace gbcob {

// Before each slot: its block and, while the slot is free, the next free slot. The header stays
// the reserve's; memory checkers see only the slot after it, as a heap block of its own.
struct ReservaBlocos::Cabecalho {
    Bloco *bloco;
    Cabecalho *proximoLivre;
};
static_assert(sizeof(void *) * 2 % alignof(std::max_align_t) == 0, "a slot after its header stays aligned");

struct alignas(std::max_align_t) ReservaBlocos::Bloco {
    ReservaBlocos *reserva;
    Bloco *anterior, *proximo;  // in the partial blocks' list
    std::size_t slots;          // this block's
    bool mapeado;               // a huge-page mapping of its own, else a heap block
    Cabecalho *livres = nullptr;
    std::size_t usados = 0, cortados = 0;
    bool parcial = false;
    char *Slot(std::size_t i) { return reinterpret_cast<char *>(this + 1) + i * reserva->m_tamanho; }
};

namespace {
constexpr std::size_t kAlinhamento = alignof(std::max_align_t);
constexpr std::size_t kPaginaGrande = std::size_t(2) << 20;
std::size_t arredondado(std::size_t n) { return (n + kAlinhamento - 1) / kAlinhamento * kAlinhamento; }
}  // namespace

ReservaBlocos::ReservaBlocos(std::size_t tamanho, std::size_t primeiroBloco)
    : m_tamanho(sizeof(Cabecalho) + arredondado(tamanho ? tamanho : 1)),
      m_maximoBloco(std::max<std::size_t>(1, (kPaginaGrande - sizeof(Bloco)) / m_tamanho)),
      m_proximoBloco(std::min(std::max<std::size_t>(1, primeiroBloco), m_maximoBloco))
{
    VALGRIND_CREATE_MEMPOOL(this, 0, 0);
}

ReservaBlocos::~ReservaBlocos()
{
    // A block with slots still taken is left alone: its objects outlive the reserve by mistake.
    if (m_atual && m_atual->usados == 0)
        LiberarBloco(m_atual);
    VALGRIND_DESTROY_MEMPOOL(this);
}

std::size_t ReservaBlocos::Blocos() const
{
    std::lock_guard<std::mutex> trava(m_mutex);
    return m_blocos;
}

ReservaBlocos::Bloco *ReservaBlocos::NovoBloco()
{
    // Each block twice the last, up to a huge page: a few objects take a small heap block, a
    // return's thousands take whole huge pages, each faulted in once instead of page by page.
    const std::size_t slots = m_proximoBloco;
    const std::size_t bytes = sizeof(Bloco) + slots * m_tamanho;
    void *memoria = nullptr;
    bool mapeado = false;
    if (bytes > kPaginaGrande / 2 && bytes <= kPaginaGrande) {
        void *m = ::mmap(nullptr, 2 * kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m != MAP_FAILED) {
            const std::uintptr_t inicio = reinterpret_cast<std::uintptr_t>(m);
            const std::uintptr_t alinhado = (inicio + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
            if (alinhado > inicio)
                ::munmap(m, alinhado - inicio);
            if (inicio + 2 * kPaginaGrande > alinhado + kPaginaGrande)
                ::munmap(reinterpret_cast<void *>(alinhado + kPaginaGrande), inicio + 2 * kPaginaGrande - alinhado - kPaginaGrande);
            memoria = reinterpret_cast<void *>(alinhado);
            ::madvise(memoria, kPaginaGrande, MADV_HUGEPAGE);
            mapeado = true;
        }
    }
    if (!memoria)
        memoria = std::malloc(bytes);
    if (!memoria)
        throw std::bad_alloc();
    Bloco *b = new (memoria) Bloco{this, nullptr, nullptr, slots, mapeado};
    ASAN_POISON_MEMORY_REGION(b + 1, slots * m_tamanho);
    VALGRIND_MAKE_MEM_NOACCESS(b + 1, slots * m_tamanho);
    ++m_blocos;
    if (m_proximoBloco < m_maximoBloco)
        m_proximoBloco = std::min(2 * m_proximoBloco, m_maximoBloco);
    return b;
}

void ReservaBlocos::LiberarBloco(Bloco *b) noexcept
{
    ASAN_UNPOISON_MEMORY_REGION(b + 1, b->slots * m_tamanho);
    if (b->mapeado)
        ::munmap(b, kPaginaGrande);
    else
        std::free(b);
    --m_blocos;
}

void ReservaBlocos::TirarDosParciais(Bloco *b) noexcept
{
    if (!b->parcial)
        return;
    (b->anterior ? b->anterior->proximo : m_parciais) = b->proximo;
    if (b->proximo)
        b->proximo->anterior = b->anterior;
    b->anterior = b->proximo = nullptr;
    b->parcial = false;
}

void *ReservaBlocos::Obter()
{
    std::lock_guard<std::mutex> trava(m_mutex);
    Bloco *b = m_atual;
    if (!b || (!b->livres && b->cortados == b->slots)) {
        if (m_parciais) {
            b = m_parciais;
            TirarDosParciais(b);
        } else {
            b = NovoBloco();
        }
        // The block left behind is full: it joins the partial ones when a slot comes back.
        m_atual = b;
    }
    Cabecalho *c;
    if (b->livres) {
        c = b->livres;
        b->livres = c->proximoLivre;
    } else {
        c = reinterpret_cast<Cabecalho *>(b->Slot(b->cortados++));
        ASAN_UNPOISON_MEMORY_REGION(c, sizeof(Cabecalho));
        VALGRIND_MAKE_MEM_UNDEFINED(c, sizeof(Cabecalho));
        c->bloco = b;
    }
    c->proximoLivre = nullptr;
    ++b->usados;
    ASAN_UNPOISON_MEMORY_REGION(c + 1, m_tamanho - sizeof(Cabecalho));
    VALGRIND_MEMPOOL_ALLOC(this, c + 1, m_tamanho - sizeof(Cabecalho));
    return c + 1;
}

void ReservaBlocos::Devolver(void *slot) noexcept
{
    if (!slot)
        return;
    Cabecalho *c = static_cast<Cabecalho *>(slot) - 1;
    c->bloco->reserva->Liberar(c);
}

void ReservaBlocos::Liberar(Cabecalho *c) noexcept
{
    std::lock_guard<std::mutex> trava(m_mutex);
    VALGRIND_MEMPOOL_FREE(this, c + 1);
    ASAN_POISON_MEMORY_REGION(c + 1, m_tamanho - sizeof(Cabecalho));
    Bloco *b = c->bloco;
    c->proximoLivre = b->livres;
    b->livres = c;
    --b->usados;
    if (b == m_atual)
        return;
    if (b->usados == 0) {
        TirarDosParciais(b);
        LiberarBloco(b);
    } else if (!b->parcial) {
        b->parcial = true;
        b->anterior = nullptr;
        b->proximo = m_parciais;
        if (m_parciais)
            m_parciais->anterior = b;
        m_parciais = b;
    }
}

}  // namespace gbcob
