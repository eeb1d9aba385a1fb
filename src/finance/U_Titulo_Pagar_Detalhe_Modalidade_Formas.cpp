/*
 * Builds, once, the table that turns a position in a bank tab's payment-form list into a payment
 * code, an ordered series of column writes and a set of step flags. Small factory functions make
 * the writes and items, and two searches hand out one bank's list by bank number or by combo name.
 * Nothing here touches a dataset: aplicaForma runs the preamble, then the chosen item's writes,
 * then the flagged steps. A later write to the same column therefore wins, and the order inside a
 * list is part of its meaning. The combos are filled from the same items, so a caption's index is
 * also its position here.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Formas.h"

namespace modalidade {

namespace {

// Captions hold accented letters and are read as UTF-8; the column names below are plain ASCII, so
// Latin-1 is enough for them.
QString S(const char *t) { return QString::fromUtf8(t); }

// The base of the write factories. Without the last two arguments the write happens on new and
// existing rows alike; both conditions must hold when both are given.
TEscrita W(const char *coluna, const QVariant &valor, Quando q = Quando::Sempre, Se se = Se::Sempre)
{
    return TEscrita{QString::fromLatin1(coluna), valor, q, se};
}
// The invalid QVariant is the mark for clearing, so a column that must really hold zero needs an
// explicit 0, as `bruta` below has.
TEscrita Limpa(const char *coluna) { return W(coluna, QVariant()); }
// Sets a starting value on a new row and leaves the stored value alone when an existing row gets
// another payment form.
TEscrita Ins(const char *coluna, const QVariant &valor) { return W(coluna, valor, Quando::Insercao); }
// The value goes in as text, so a leading zero survives: Bradesco's "01" stays "01".
TEscrita Finalidade(const char *v, Quando q = Quando::Sempre) { return W("FINALIDADE_DOC", S(v), q); }

// Both the writes and the step flags may be left out: such an item only gives its code, and what
// else changes comes from the list's preamble and closing steps.
TItemForma I(const char *legenda, const char *codigo, QList<TEscrita> escritas = {}, unsigned passos = 0)
{
    return TItemForma{S(legenda), S(codigo), std::move(escritas), passos};
}

}  // namespace

QList<TEscrita> ContribuinteLimpo() { return {Limpa("TIPO_CONTRIBUINTE"), Limpa("ID_CONTRIBUINTE")}; }
// Clears branch and account with their check digits but not the bank; forms that must lose the
// bank too add BancoLimpo.
QList<TEscrita> ContaLimpa()
{
    return {Limpa("CODIGO_AGENCIA_FORNECEDOR"), Limpa("DIGITO_AGENCIA_FORNECEDOR"), Limpa("CONTA_CORRENTE_FORNECEDOR"), Limpa("DIGITO_CONTA_FORNECEDOR")};
}
// Code and name of the credit bank go together, so that no name is left standing beside an empty
// code.
QList<TEscrita> BancoLimpo() { return {Limpa("CODIGO_BANCO_FORNECEDOR"), Limpa("BANCO_CREDITO")}; }
// Five lists put this in their preamble, so it runs at every choice. Itaú and Bradesco leave it to
// the inssExcetoDarf flag, because code "16" keeps the two columns there.
QList<TEscrita> InssLimpo() { return {Limpa("CODIGO_PARAMETRO_PAG_INSS"), Limpa("ID_PARAMETRO_PAGAMENTO_INSS")}; }

// The table is a function-local static: it is built at the first call and lives until the program
// ends. References and pointers into it, such as those the two searches return, therefore stay
// valid, and nobody may change it.
const QList<TListaFormas> &ListasFormas()
{
    static const QList<TListaFormas> listas = [] {
        const auto contrib = ContribuinteLimpo();
        const auto conta = ContaLimpa();
        const auto banco = BancoLimpo();
        // Narrower than `conta`: the branch and its digit stay, as the cheque forms of Banco do
        // Brasil and Banco Real need only the account number gone.
        const QList<TEscrita> numeroConta = {Limpa("CONTA_CORRENTE_FORNECEDOR"), Limpa("DIGITO_CONTA_FORNECEDOR")};
        // Insertion only. On a new Banco do Brasil row, form "30" first gets "20" from the
        // preamble and then "98" from here; on an existing row neither write happens and the
        // stored purpose stays.
        const TEscrita ins98 = Finalidade("98", Quando::Insercao);
        const TEscrita ins22 = Finalidade("22", Quando::Insercao);
        // Used by the DARF Simples items. As an insertion write it does not replace a revenue code
        // already stored in an existing row.
        const TEscrita simples = Ins("CODIGO_RECEITA_TRIBUTO", S("6106"));
        const TEscrita bruta = Ins("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
        QList<TListaFormas> l;

        // Position, not code, selects the item: position 5 gives "10" and position 8 gives "11".
        // Credit in account fixes the credit bank to 1, while "10" clears bank and account
        // altogether. The tribute and slip items leave the contributor columns alone, whereas most
        // credit items clear them.
        l << TListaFormas{1, S("dbFormaLancamento"),
                          InssLimpo() + QList<TEscrita>{Ins("TIPO_PESSOA_FAVORECIDO", S("F")), Finalidade("20", Quando::Insercao)},
                          {I("Crédito em Conta Corrente", "01", QList<TEscrita>{W("CODIGO_BANCO_FORNECEDOR", 1)} + contrib),
                           I("Crédito Administrativo", "02", numeroConta + contrib),
                           I("DOC/TED - Documento de Crédito", "03", contrib),
                           I("Cartão Salário", "04", QList<TEscrita>{Finalidade("30")} + contrib),
                           I("Crédito em Conta Poupança", "05", {Finalidade("20", Quando::Insercao)}),
                           I("OP à disposição", "10", banco + conta),
                           I("Liquidação de Títulos do próprio Banco", "30", {ins98}),
                           I("Pagamento de Títulos de outros Bancos", "31", {ins98}),
                           I("Pagamento de Contas e Tributos com Código de Barras", "11", {ins98}),
                           I("Tributo - DARF Normal", "16", {ins98}),
                           I("Tributo - GPS (Guia da Previdência Social)", "17", {ins98}),
                           I("Tributo - DARF Simples", "18", {ins98, simples, bruta}),
                           I("Tributo - DARJ", "21", {ins98}),
                           I("Tributo - GARE-SP ICMS", "22", {ins98}),
                           I("Tributo - GARE-SP DR", "23", {ins98}),
                           I("Tributo - GARE-SP ITCMD", "24", {ins98})}};

        {
            // The items' order is tied to the loop below, which marks by position: 5 to 14 are
            // codes "16" to "27". An item put in or moved before position 15 needs the loop's
            // bounds changed too. In item "11" the order of the two purpose writes also counts: a
            // new row gets "22", then "98" if PAGAMENTO_FGTS is 0, so with the FGTS box ticked
            // "22" remains.
            TListaFormas real{356, S("dbFormaLancamentoReal"),
                              InssLimpo() + QList<TEscrita>{Ins("TIPO_PESSOA_FAVORECIDO", S("F")), Ins("TIPO_CONTRIBUINTE", S("2")),
                                                            Finalidade("20", Quando::Insercao)},
                              {I("Crédito em Conta Corrente", "01", QList<TEscrita>{W("CODIGO_BANCO_FORNECEDOR", 356)} + contrib),
                               I("Cheque Pagamento / Administrativo", "02", numeroConta + contrib),
                               I("DOC / TED", "03", contrib),
                               I("Recibo (OP à Disposição)", "10", QList<TEscrita>{W("CODIGO_BANCO_FORNECEDOR", 356)} + numeroConta + contrib),
                               I("Pagamento de Contas e Tributos com Código de Barras", "11",
                                 {ins22, W("FINALIDADE_DOC", S("98"), Quando::Insercao, Se::FgtsZero)}),
                               I("Tributo - DARF Normal", "16", {ins22}),
                               I("Tributo - GPS (Guia da Previdência Social)", "17", {ins22}),
                               I("Tributo - DARF Simples", "18", {ins22, simples, bruta}),
                               I("Pagamento com Autenticação", "20"),
                               I("Tributo - GARE SP ICMS", "22", {ins22}),
                               I("Tributo - GARE SP DR", "23", {ins22}),
                               I("Tributo - GARE SP ITCMD", "24", {ins22}),
                               I("Tributo - IPVA SP", "25", {ins22}),
                               I("Tributo - Licenciamento SP", "26", {Finalidade("22")}),
                               I("Tributo - DPVAT SP", "27", {Finalidade("22"), W("NUMERO_PARCELA_NOTIFICACAO", S("5"))}),
                               I("Liquidação de Títulos do Próprio Banco", "30", {Finalidade("98")}),
                               I("Pagamento de Títulos de Outros Bancos", "31", QList<TEscrita>{Finalidade("98")} + contrib),
                               I("TED - Outra Titularidade", "41", contrib),
                               I("TED - Mesma Titularidade", "43", contrib)}};
            // Positions 5 to 14 have no favoured party, and neither has a list without a choice.
            for (int p = 5; p <= 14; ++p)
                real.itens[p].passos |= pSemFavorecido;
            // The preamble writes "F" as the favoured's person type on a new row even when nothing
            // is chosen; the closing step this flag turns on takes it out again.
            real.semItemSemFavorecido = true;
            l << real;
        }

        // Codes do not follow the list order: position 4 gives "30" and position 6 gives "05". The
        // purpose differs in strength as well: the credit forms "01", "02" and "04" propose it on
        // a new row only, the tributes and "31" impose it on any row, and "03" clears it. The
        // tributes also impose contributor type "1", where the other items clear the contributor.
        l << TListaFormas{409, S("dbFormaLancamentoUnb"),
                          InssLimpo() + QList<TEscrita>{Ins("TIPO_PESSOA_FAVORECIDO", S("F")), Ins("CODIGO_COMPENSACAO", S("5"))},
                          {I("Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", contrib + QList<TEscrita>{Finalidade("2", Quando::Insercao)}),
                           I("Crédito em Conta Corrente do Unibanco", "02",
                             contrib + QList<TEscrita>{Finalidade("2", Quando::Insercao), Ins("CODIGO_COMPENSACAO", S("5")), W("CODIGO_BANCO_FORNECEDOR", 409)}),
                           I("OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
                             contrib + QList<TEscrita>{Limpa("FINALIDADE_DOC"), W("CODIGO_BANCO_FORNECEDOR", 409)}),
                           I("Ordem Pagamento/Cheque Administrativo", "04",
                             contrib + QList<TEscrita>{W("CODIGO_BANCO_FORNECEDOR", 409), Finalidade("7", Quando::Insercao)}),
                           I("Liquidação de Títulos do Próprio Banco", "30", contrib),
                           I("Pagamento de Títulos de Outros Bancos", "31", contrib + QList<TEscrita>{Finalidade("9")}),
                           I("Tributo - DARF Simples", "05", {W("TIPO_CONTRIBUINTE", S("1")), Finalidade("6"), simples}),
                           I("Tributo - DARF Normal", "06", {W("TIPO_CONTRIBUINTE", S("1")), Finalidade("6")}),
                           I("Tributo - GPS (Guia da Previdência Social)", "07", {W("TIPO_CONTRIBUINTE", S("1")), Finalidade("6")})}};

        // Every Citibank item but the administrative cheque "073" clears the branch code; the
        // cheque keeps whatever the row has.
        const TEscrita filial = Limpa("CODIGO_FILIAL");
        // Codes have three digits here and must stay text: "071" would lose its zero as a number.
        // Purpose and clearing code are emptied by the preamble in any state, so changing the form
        // of an existing row empties them as well.
        l << TListaFormas{745, S("dbFormaLancamentoCtb"),
                          InssLimpo() + QList<TEscrita>{Limpa("FINALIDADE_DOC"), Limpa("CODIGO_COMPENSACAO"), Ins("TIPO_PESSOA_FAVORECIDO", S("F"))},
                          {I("DOC COMPE", "071", {filial}),
                           I("Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", {filial}),
                           I("Cheque administrativo", "073"),
                           I("Pagamento de título bancário (Ficha de Compensação)", "081", {filial}),
                           I("TED (novo)", "083", {filial})}};

        {
            // The two PIX forms exclude each other's data. A transfer drops the QR code but does
            // not clear the key, so that a key already typed survives; pChavePixFornecedor then
            // fills it only where it is empty.
            const QList<TEscrita> pixChave = banco + conta + QList<TEscrita>{Limpa("PIX_QRCODE"), Finalidade("20")};
            // The QR form drops key and key type. Going from "47" back to "45" therefore finds
            // both empty and takes the supplier's again.
            const QList<TEscrita> pixQr = banco + conta + QList<TEscrita>{Limpa("TIPO_CHAVE"), Limpa("CHAVE_PIX"), Finalidade("20")};
            // The preamble has no InssLimpo, unlike the lists above; see the flag set after the
            // items. The purpose "20" is proposed on new rows, but the PIX items write it on
            // existing rows too.
            TListaFormas itau{341, S("dbFormaLancamentoItau"),
                              {Ins("TIPO_PESSOA_FAVORECIDO", S("F")), Ins("TIPO_CONTRIBUINTE", S("2")), Finalidade("20", Quando::Insercao)},
                              {I("CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"),
                               I("CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", conta),
                               I("DOC \"C\"", "03"),
                               I("CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"),
                               I("CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"),
                               I("DOC \"D\"", "07"),
                               I("ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", conta),
                               I("PAGAMENTO DE CONCESSIONÁRIAS", "13"),
                               I("DARF NORMAL", "16"),
                               I("GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"),
                               I("DARF SIMPLES", "18"),
                               I("IPTU", "19"),
                               I("GARE - SP ICMS", "22"),
                               I("IPVA", "25"),
                               I("DPVAT", "27"),
                               I("GR-PR - COM CÓDIGO DE BARRAS", "28"),
                               I("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"),
                               I("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"),
                               I("TED - OUTRO TITULAR", "41"),
                               I("TED - MESMO TITULAR", "43"),
                               I("CARTÃO SALÁRIO", "60"),
                               I("PIX TRANSFERÊNCIA", "45", pixChave, pChavePixFornecedor | pPaginaPix),
                               I("PIX QR-CODE", "47", pixQr, pPaginaPix)}};
            // The clearing must come after the code is written, since it depends on it: "17"
            // empties the INSS columns, "16" leaves them.
            itau.inssExcetoDarf = true;
            l << itau;
        }

        {
            // The items a remittance may carry the title's electronic-payment remark with.
            TListaFormas santander{33, S("dbFormaLancamentoSantander"),
                                   InssLimpo() + QList<TEscrita>{Finalidade("20", Quando::Insercao)},
                                   {I("Crédito em Conta Corrente", "01", {W("CODIGO_COMPENSACAO", S("000"))}, pEletronico | pContaSantander),
                                    I("Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", {W("CODIGO_COMPENSACAO", S("700"))}, pEletronico),
                                    I("Crédito em Conta Poupança", "05", {}, pEletronico),
                                    I("Ordem de Pagamento/Recibo", "10", conta, pEletronico),
                                    I("Pagamento de Contas e Tributos com Código de Barras", "11"),
                                    I("Tributo - DARF Normal", "16"),
                                    I("Tributo - GPS (Guia da Previdência Social)", "17"),
                                    I("Tributo - DARF Simples", "18"),
                                    I("Caixa \"Autenticação\"", "20", {}, pEletronico),
                                    I("Tributo - GARE SP ICMS", "22"),
                                    I("Tributo - GARE SP DR", "23"),
                                    I("Tributo - GARE SP ITCMD", "24"),
                                    I("Tributo - IPVA SP, RS e MG", "25"),
                                    I("Tributo - LICENCIAMENTO SP, RS e MG", "26"),
                                    I("Tributo - DPVAT SP, RS e MG", "27"),
                                    I("Liquidação de Títulos do Próprio Banco", "30"),
                                    I("Liquidação de Títulos outros Bancos", "31"),
                                    I("Ordem de Crédito por Teleprocessamento - OCT", "35")}};
            // Credit in account must stay at position 0: aplicaForma reads the favoured's bank
            // again for every other position, and at 0 checks for a Santander account instead.
            // Items without pEletronico, such as "11" or "30", bring a warning when the title has
            // an electronic-payment remark. The clearing code is written by "01" ("000") and "03"
            // ("700") alone; other forms leave the earlier one in place.
            l << santander;
        }

        {
            // A sorted list; most captions end with a tab character that the description keeps.
            TListaFormas bradesco{237, S("DBCBFormaLancamentoBradesco"),
                                  {Ins("TIPO_PESSOA_FAVORECIDO", S("F")), Ins("TIPO_CONTRIBUINTE", S("2")), Finalidade("01", Quando::Insercao)},
                                  {I("Cadastro de favorecidos \t", "99"),
                                   I("Cartão Salário\t", "04"),
                                   I("Cheque Pagamento / Administrativo\t", "02", conta),
                                   I("Crédito em Conta Corrente\t", "01"),
                                   I("Crédito em Conta Poupança\t", "05"),
                                   I("Débito em Conta Corrente\t", "50"),
                                   I("Depósito Judicial em Conta Corrente\t", "71"),
                                   I("Depósito Judicial em Poupança\t", "72"),
                                   I("DOC/TED\t", "03"),
                                   I("Extrato de Conta Corrente\t", "40"),
                                   I("Extrato de Conta Investimento\t", "73"),
                                   I("Extrato para Gestão de Caixa\t", "70"),
                                   I("Liquidação de Títulos do Próprio Banco", "30"),
                                   I("OP à Disposição\t", "10"),
                                   I("Pagamento com Autenticação\t", "20"),
                                   I("Pagamento de Contas e Tributos com Código de Barras\t", "11"),
                                   I("Pagamento de Títulos de Outros Bancos", "31"),
                                   I("Pix QR-CODE", "47", banco + conta + QList<TEscrita>{Limpa("TIPO_CHAVE"), Limpa("CHAVE_PIX")}, pPaginaPix),
                                   I("Pix Transferência", "45", banco + conta + QList<TEscrita>{Limpa("PIX_QRCODE")}, pChavePixFornecedor | pPaginaPix),
                                   I("TED - Mesma Titularidade \t", "43"),
                                   I("TED - Outra Titularidade \t", "41"),
                                   I("TED para Transferência de Conta Investimento\t", "44"),
                                   I("Tributo - DARF Normal\t", "16"),
                                   I("Tributo - DARF Simples\t", "18"),
                                   I("Tributo - DARJ\t", "21"),
                                   I("Tributo - DPVAT\t", "27"),
                                   I("Tributo - GARE-SP DR\t", "23"),
                                   I("Tributo - GARE-SP ICMS\t", "22"),
                                   I("Tributo - GARE-SP ITCMD\t", "24"),
                                   I("Tributo - GPS (Guia da Previdência Social)\t", "17"),
                                   I("Tributo - IPTU - Prefeituras\t", "19"),
                                   I("Tributo - IPVA\t", "25"),
                                   I("Tributo - Licenciamento\t", "26")}};
            // Position 22, DARF Normal, is the one choice that keeps the INSS columns. Because the
            // list is sorted by caption, the PIX items come as "47" at 17 and "45" at 18, so a new
            // caption shifts the codes after it; the combo follows, being filled from the same
            // list.
            bradesco.inssExcetoDarf = true;
            l << bradesco;
        }
        return l;
    }();
    return listas;
}

// Searches by bank number alone, which works because each bank has one list here; a second list
// for 237 would not be found. The result is null for a bank without a list, such as 756.
const TListaFormas *ListaFormasDoBanco(int banco)
{
    for (const TListaFormas &l : ListasFormas())
        if (l.banco == banco)
            return &l;
    return nullptr;
}

// The name must match exactly, case included. montaListasFormas gives each combo the name stored
// in the table, and escolheNaLista relies on that to reach both the list and the control with one
// string.
const TListaFormas *ListaFormasDoCombo(const QString &combo)
{
    for (const TListaFormas &l : ListasFormas())
        if (l.combo == combo)
            return &l;
    return nullptr;
}

}  // namespace modalidade
