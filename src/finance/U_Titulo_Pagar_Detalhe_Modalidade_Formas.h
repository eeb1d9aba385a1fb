#pragma once
// The payment-form lists ("Forma de Lançamento") of the bank tabs whose codes the form derives
// from the chosen item: per bank, the items in list order with the code each position gives and
// the columns it writes or clears, the writes every choice makes first, and the bank's own extra
// steps. The change handlers of the modality form only apply these tables.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace modalidade {

// When a write happens: in any state the row can be changed in, or only on a new row.
enum class Quando { Sempre, Insercao };
// A condition on the row that a write also needs.
enum class Se { Sempre, FgtsZero };

// One column write; an invalid value clears the column.
struct TEscrita {
    QString coluna;
    QVariant valor;
    Quando quando = Quando::Sempre;
    Se se = Se::Sempre;
};

// Steps beyond the column writes.
enum PassoForma : unsigned {
    pChavePixFornecedor = 1u << 0,  // the supplier's PIX key and type where the row has none
    pPaginaPix = 1u << 1,           // the tab's PIX page is shown
    pEletronico = 1u << 2,          // Santander: the form may carry the title's remark
    pSemFavorecido = 1u << 3,       // Banco Real: a tribute has no favoured party
    pContaSantander = 1u << 4,      // Santander: the favoured must hold a Santander account
};

struct TItemForma {
    QString legenda;
    QString codigo;
    QList<TEscrita> escritas;
    unsigned passos = 0;
};

struct TListaFormas {
    int banco;
    QString combo;  // the tab's list
    QList<TEscrita> preambulo;
    QList<TItemForma> itens;
    bool inssExcetoDarf = false;  // the INSS code is cleared after the choice unless it is "16"
    bool semItemSemFavorecido = false;  // no item chosen clears the favoured party as a tribute does
};

// The seven lists: Banco do Brasil, Banco Real, Unibanco, Citibank, Itaú, Santander and the
// CNAB 240 Bradesco tab.
const QList<TListaFormas> &ListasFormas();
const TListaFormas *ListaFormasDoBanco(int banco);
const TListaFormas *ListaFormasDoCombo(const QString &combo);

// Columns cleared together by many items.
QList<TEscrita> ContribuinteLimpo();
QList<TEscrita> ContaLimpa();
QList<TEscrita> BancoLimpo();
QList<TEscrita> InssLimpo();

}  // namespace modalidade
