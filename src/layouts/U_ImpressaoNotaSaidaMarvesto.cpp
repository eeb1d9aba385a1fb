/*
 * Prints each note as a document of its own and, once that is closed, marks the note printed and
 * dates its order. executa asks for the printer and lets PercorreNotasSaida call nota, which
 * drives the rest. The items are read twice: the first pass counts lines to fix paginas, the
 * second prints them through novaLinha. Both passes must count alike, since restantes and the
 * "Folha" labels rest on that count. linha, capacidade and transportado are shared with quebra,
 * which is given continua and cabecalho as its page steps.
 */
#include "layouts/U_ImpressaoNotaSaidaMarvesto.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

#include <optional>

namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");
// Item lines of the first page; a continuation page gives one to the brought-forward line.
const int kLinhasPagina = 17;

using layout::LinhasTransporte;
using layout::PercorreNotasSaida;

// Holds the state of the note being printed; nota sets the item counters again for each one. The
// form and the printer are only pointed to, never deleted here.
class Marvesto {
public:
    explicit Marvesto(TF_Nota_Faturada *f) : F(f), P(f->RDprint) {}
    void executa();

private:
    TF_Nota_Faturada *F;
    TRDprint *P;
    // Last row used while items print; later reused as a cursor for the observations and the
    // additional data, so its meaning changes along nota.
    int linha = 0;
    int unidades = 0;    // item lines of the current page
    int capacidade = 0;  // item lines the current page holds
    int restantes = 0;   // item lines of the note still to print
    // Known before the first item prints, because page one of a long note already shows the total,
    // as in "Folha 01 / 03".
    int paginas = 0;
    // Sum of the rows finished so far in the note; page breaks do not reset it.
    double transportado = 0;
    // Empty until nota fills it, which has to happen before the first novaLinha.
    std::optional<layout::QuebraDeFolha> quebra;

    TField *n(const char *c) const { return F->Q_Imprime_Nota->FieldByName(QString::fromLatin1(c)); }
    QString s(const char *c) const { return n(c)->AsString(); }
    double d(const char *c) const { return n(c)->AsFloat(); }
    QString data(const char *c) const { return n(c)->IsNull() ? QString() : n(c)->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

    void nota();
    void cabecalho(bool continuacao, const QString &selo);
    void novaLinha();
    static layout::LinhasTransporte transporte();
    void continua(int folha);
    void canhoto();
    void adicionais();
    static int linhasDoTexto(const QString &texto);
};

// The lines a body text takes: one per carriage return, and the part after the last one.
int Marvesto::linhasDoTexto(const QString &texto)
{
    // Line feeds are dropped first, so a CR LF pair counts once. "A\r\nB\r\n" splits into A, B and
    // an empty end and gives 2; "A\r\nB" gives 2 as well; an empty text gives 0. Blank lines in
    // the middle do count. The printing loop in nota splits the same way and has to stay in step
    // with this.
    QString t = texto;
    t.remove(QLatin1Char('\n'));
    const QStringList partes = t.split(QLatin1Char('\r'));
    return int(partes.size()) - 1 + (partes.last().isEmpty() ? 0 : 1);
}

// Serves the first page and the continuations. A continuation sets the issue date two columns
// further right and leaves out the seal line.
void Marvesto::cabecalho(bool continuacao, const QString &selo)
{
    P->ImpF(3, 103, QStringLiteral("XX"), TFonte::comp12);
    P->ImpF(3, 144, FormatFloat(QStringLiteral("000000"), F->numero_nota_inicial), TFonte::expandido);
    P->ImpF(8, 1, s("DESCRICAO_NATUREZA_OPERACAO").left(40), TFonte::comp17);
    const QString op = s("CODIGO_NATUREZA_OPERACAO").trimmed();
    // Puts a point after the first digit: "5102" prints as "5.102".
    P->Imp(8, 56, op.left(1) + QLatin1Char('.') + op.mid(1, 15));
    const QString tipo = s("TIPO_PESSOA");
    P->Imp(11, 1, s("NOME_CLIENTE"));
    P->Imp(11, 104, layout::DocumentoCliente(tipo, s("CGC_CLIENTE")));
    P->Imp(11, continuacao ? 148 : 146, data("DATA_EMISSAO"));
    P->Imp(13, 1, s("ENDERECO_CLIENTE"));
    P->Imp(13, 80, s("BAIRRO_CLIENTE"));
    P->Imp(13, 124, s("CEP_CLIENTE"));
    P->Imp(13, 146, data("DATA_SAIDA"));
    P->Imp(15, 1, s("CIDADE_CLIENTE"));
    P->Imp(15, 66, s("FONE_CLIENTE"));
    P->Imp(15, 97, s("UF_CLIENTE"));
    // Type "E" prints ISENTO whatever registration is stored.
    P->Imp(15, 106, tipo == QLatin1String("E") ? QStringLiteral("ISENTO") : s("INSCRICAO_ESTADUAL_CLIENTE"));
    // A null string, which nota passes when the seal is not in use, is what suppresses the line.
    if (!continuacao && !selo.isNull())
        P->Imp(16, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + selo);
}

// Printed once on each page, by continua on those that go on and by nota on the last.
void Marvesto::canhoto()
{
    // The cut counts the label too: 9 of the 60 characters are "Cliente: ", so 51 remain for the
    // name, and the text ends at column 99, clear of the total at 105.
    P->Imp(63, 40, (QStringLiteral("Cliente: ") + s("NOME_CLIENTE")).left(60));
    P->Imp(63, 105, QStringLiteral("Valor Total: ") + FormatFloat(kMoeda, d("VALOR_TOTAL")));
    P->ImpF(63, 144, FormatFloat(QStringLiteral("000000"), F->numero_nota_inicial), TFonte::expandido);
}

// The next item line. A full page breaks only when lines of the note are still to come, so the
// items never run into the totals and nothing prints below the item area.
void Marvesto::novaLinha()
{
    // The first page fills rows 19 to 35. The 18th line then puts the carried total on row 36 and
    // starts a page whose brought-forward line takes row 19, so its items go on rows 20 to 35, one
    // line fewer.
    if (unidades == capacidade && restantes > 0) {
        ++linha;
        quebra->quebra(linha, transportado);
        linha = 19;
        quebra->retoma(linha, transportado);
        unidades = 0;
        capacidade = kLinhasPagina - 1;
    }
    ++linha;
    ++unidades;
    // Counts down from the total found by the first pass in nota, so at a full page a value above
    // 0 means that this very line still belongs to the items.
    --restantes;
}

// The carried lines, the fills of a page that goes on, its legal text, label and stub.
LinhasTransporte Marvesto::transporte()
{
    LinhasTransporte t = layout::TransporteSaida(28, 10, {});
    // novaLinha relies on this setting: it gives row 19 to the brought-forward line and takes one
    // off the capacity without checking whether anything was printed, so the line must come out
    // for a zero total as well.
    t.retomada = layout::Retomada::Sempre;
    // Same rows and columns as the two lines of totals in nota; a box moved there has to move
    // here.
    for (int l : {42, 44})
        layout::Preenche(t, l, QString(6, QLatin1Char('*')), {12, 44, 80, 110, 138});
    // Rows 47, 49 and 51 are those of carrier and volumes, which get their real values only on the
    // last page.
    layout::Mascaras(t, {{47, 2, 16}, {47, 94, 2}, {47, 102, 8}, {47, 128, 8}, {49, 2, 16}, {49, 82, 16}, {49, 120, 3},
                         {49, 128, 9}, {51, 5, 3}, {51, 20, 5}, {51, 116, 7}, {51, 142, 7}});
    return t;
}

void Marvesto::continua(int folha)
{
    P->Imp(39, 12, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
    // The first of 3 pages reads "Folha 01 / 03 - Continua..."; the last page gets its label from
    // adicionais instead.
    P->Imp(59, 2, QStringLiteral("Folha ") + FormatFloat(QStringLiteral("00"), folha) + QStringLiteral(" / ") + FormatFloat(QStringLiteral("00"), paginas) +
                      QStringLiteral(" - Continua..."));
    canhoto();
}

void Marvesto::executa()
{
    // Cancelling leaves before anything is printed or written to the database.
    if (!F->PrintDialog1->Execute())
        return;
    P->NomeImpressora = F->PrintDialog1->Setup.printer;
    // 66 lines at 6 per inch make an 11 inch page, and the columns used run up to 160.
    PercorreNotasSaida(F, 66, 160, TLpp::Seis, [this] { nota(); });
}

// Works on the current row of Q_Imprime_Nota from Abrir to the final update, so nothing in between
// may move that query.
void Marvesto::nota()
{
    const double chave = d("SEQUENCIAL_NOTA_SAIDA");
    P->Abrir();
    // The stored number is used as it is, no new one is allocated. It must be set before cabecalho
    // and canhoto, which print it.
    F->numero_nota_inicial = d("NOTA_SAIDA");
    // Stays open through the whole note: the seal is needed in the header, the carrier's person
    // type only near the end. The left join keeps the row for a note without a carrier.
    auto extra = NovaConsulta(QStringLiteral("SELECT /*PRG#7592*/ NS.SELO_FISCAL, T.TIPO_PESSOA TIPO_PESSOA_TRANSP FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                             "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
                                             " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :nota"));
    extra->ParamByName(QStringLiteral("nota"))->SetAsFloat(chave);
    extra->Open();
    // Active and not empty are tested before the field is read, since there is no current row to
    // read otherwise.
    const bool comSelo = F->Q_Parametros->Active() && !F->Q_Parametros->IsEmpty() &&
                         F->Q_Parametros->FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1;
    cabecalho(false, comSelo ? extra->FieldByName(QStringLiteral("SELO_FISCAL"))->AsString() : QString());

    // The rows are read through Q_Item_Nota, but the statement text handed over is that of
    // Q_Item_Nota_Frig.
    TQuery *it = layout::AbreNaNota(F->Q_Item_Nota, chave, F->Q_Item_Nota_Frig->SQL.Text());
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    // Pages by the lines the items take, text rows of several lines included.
    int total = 0;
    // A row with a product, or without body text, takes one line; other text rows take as many as
    // linhasDoTexto finds. These cases must match the branches of the printing loop below.
    for (it->First(); !it->Eof(); it->Next())
        total += f("CODIGO_PRODUTO")->IsNull() && !f("OBSERVACAO_CORPO")->IsNull() ? linhasDoTexto(f("OBSERVACAO_CORPO")->AsString()) : 1;
    const int seguintes = kLinhasPagina - 1;
    // Rounds up over the pages after the first, which hold 16 items each. 17 lines give 1 page; 18
    // give 1 + 16 / 16 = 2; 33 give 1 + 31 / 16 = 2; 34 give 1 + 32 / 16 = 3. No items still give
    // one page.
    paginas = total <= kLinhasPagina ? 1 : 1 + (total - kLinhasPagina + seguintes - 1) / seguintes;
    // Made new for each note, so no page count or carried total comes over from the previous one.
    quebra.emplace(P, transporte(), layout::QuebraDeFolha::Passos{[this](int folha) { continua(folha); }, [this] { cabecalho(true, QString()); }});
    restantes = total;
    capacidade = kLinhasPagina;
    unidades = 0;
    // One above the first item row, as novaLinha advances before printing.
    linha = 18;
    transportado = 0;
    // Ends as the type of the last item that has one, or 0 when none does, and then selects the
    // row of Q_Frete.
    int tipoFrete = 0;
    for (it->First(); !it->Eof(); it->Next()) {
        if (!f("CODIGO_PRODUTO")->IsNull()) {
            novaLinha();
            P->Imp(linha, 2, F->RetRec(FormatFloat(QStringLiteral("#######"), f("CODIGO_PRODUTO")->AsFloat()), 7));
            // For KG the quantity moves behind the description and the quantity column shows the
            // net weight. For other units the column shows the quantity, and a zero is left blank.
            const bool kg = f("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
            const QString qtd = FormatFloat(QStringLiteral("00#.###"), f("QUANTIDADE")->AsFloat());
            P->Imp(linha, 14, f("DESCRICAO")->AsString().left(40) + (kg ? QStringLiteral(" - ") + qtd : QString()));
            P->Imp(linha, 70, f("CODIGO_CLASSIFICACAO")->AsString().left(4));
            P->Imp(linha, 77, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
            P->Imp(linha, 85, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
            if (kg)
                P->Imp(linha, 91, F->RetRec(FormatFloat(QStringLiteral("#,###,###.000"), f("PESO_LIQUIDO")->AsFloat()), 12));
            else if (f("QUANTIDADE")->AsFloat() != 0)
                P->Imp(linha, 94, F->RetRec(qtd, 7));
            P->Imp(linha, 106, F->RetRec(FormatFloat(QStringLiteral("###,###,##0.0000"), f("VALOR_UNITARIO")->AsFloat()), 10));
            P->Imp(linha, 126, F->RetRec(FormatFloat(kMoeda, f("TOTAL_ITEM")->AsFloat()), 10));
            P->Imp(linha, 140, FormatFloat(QStringLiteral("#0.0"), f("ALIQUOTA_ICMS")->AsFloat()));
        } else if (f("OBSERVACAO_CORPO")->IsNull()) {
            novaLinha();
            P->Imp(linha, 14, f("DESCRICAO")->AsString().left(40));
            // A description without a positive value still takes its line, which the first pass
            // has counted.
            if (f("TOTAL_ITEM")->AsFloat() > 0)
                P->Imp(linha, 126, F->RetRec(FormatFloat(kMoeda, f("TOTAL_ITEM")->AsFloat()), 10));
        } else {
            QString t = TiraAcentos(f("OBSERVACAO_CORPO")->AsString());
            t.remove(QLatin1Char('\n'));
            const QStringList partes = t.split(QLatin1Char('\r'));
            for (int i = 0; i < partes.size(); ++i) {
                // A closing carriage return leaves an empty last part that linhasDoTexto did not
                // count. Printing it would use a line more than planned and upset restantes.
                if (i + 1 == partes.size() && partes[i].isEmpty())
                    break;
                novaLinha();
                P->Imp(linha, 1, partes[i]);
            }
        }
        // Added after the row is printed, so a break carries the total up to the previous row and
        // not the one about to print. Rows of each kind are added, a null total as 0.
        transportado += f("TOTAL_ITEM")->AsFloat();
        if (!f("TIPO_FRETE")->IsNull())
            tipoFrete = f("TIPO_FRETE")->AsInteger();
    }

    // Fiscal observations, only where the products total is not all taxed.
    linha = 37;
    // Opened through Q_Observacao with the statement text of Q_Observacao_MetodoC, the same
    // pattern as for the items.
    TQuery *ob = layout::AbreNaNota(F->Q_Observacao, chave, F->Q_Observacao_MetodoC->SQL.Text());
    if (d("TOTAL_PRODUTOS") != d("BASE_ICMS")) {
        for (ob->First(); !ob->Eof(); ob->Next()) {
            const QString t = JuntaLinhas(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
            // At most 3 pieces of 152 characters for each observation, and the rest is dropped. A
            // text of 200 characters gives one piece of 152 and one of 48, on consecutive rows;
            // the next observation goes on from there.
            for (int i = 0; i < 3; ++i) {
                const QString pedaco = t.mid(i * 152, 152);
                if (pedaco.isEmpty())
                    break;
                P->Imp(linha++, 1, pedaco);
            }
        }
    }
    // continua prints the same text on the earlier pages, so a note of several pages carries it on
    // each of them.
    if (paginas > 1)
        P->Imp(39, 12, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));

    // Totals, carrier and volumes.
    layout::ReabreParametros(F);
    // Closed before its parameter changes, then opened for this note ahead of the
    // FreteForaDosTotais call, which receives only the form.
    F->Q_Frete->Close();
    F->Q_Frete->ParamByName(QStringLiteral("tipo_frete"))->SetAsInteger(tipoFrete);
    layout::AbreNaNota(F->Q_Frete, chave);
    const bool semFrete = layout::FreteForaDosTotais(F);
    P->Imp(42, 12, FormatFloat(kMoeda, d("BASE_ICMS")));
    P->Imp(42, 44, FormatFloat(kMoeda, d("IMPOSTO_ICMS")));
    P->Imp(42, 80, QStringLiteral("0,00"));
    P->Imp(42, 110, QStringLiteral("0,00"));
    P->Imp(42, 138, FormatFloat(kMoeda, d("TOTAL_PRODUTOS")));
    // When the freight stays out of the totals the box shows zero, even if the note holds a
    // freight value.
    P->Imp(44, 12, semFrete ? QStringLiteral("0,00") : FormatFloat(kMoeda, d("FRETE")));
    P->Imp(44, 44, QStringLiteral("0,00"));
    P->Imp(44, 80, FormatFloat(kMoeda, d("DESPESAS_ACESSORIAS")));
    P->Imp(44, 110, FormatFloat(kMoeda, d("VALOR_TOTAL_IPI")));
    P->Imp(44, 138, FormatFloat(kMoeda, d("VALOR_TOTAL")));
    P->Imp(47, 1, s("RAZAO_SOCIAL_TRANSPORTADORA"));
    P->Imp(47, 94, s("TIPO_FRETE"));
    P->ImpF(47, 102, s("PLACA_VEICULO"), TFonte::comp12);
    P->Imp(47, 128, layout::DocumentoTransportadora(s("CGC_TRANSPORTADORA"), extra->FieldByName(QStringLiteral("TIPO_PESSOA_TRANSP"))->AsString()));
    P->Imp(49, 1, s("ENDERECO_TRANSPORTADORA"));
    P->Imp(49, 82, s("CIDADE_TRANSPORTADORA"));
    P->Imp(49, 120, s("UF_TRANSPORTADORA"));
    P->Imp(49, 128, s("INSCRICAO_ESTADUAL_TRANSP"));
    if (d("QUANTIDADE_VOLUMES") != 0)
        P->Imp(51, 5, s("QUANTIDADE_VOLUMES"));
    P->Imp(51, 20, s("ESPECIE_VOLUMES"));
    P->Imp(51, 54, s("MARCA"));
    P->Imp(51, 116, FormatFloat(QStringLiteral("###.00"), d("PESO_BRUTO")));
    P->Imp(51, 142, FormatFloat(QStringLiteral("###.00"), d("PESO_LIQUIDO")));
    P->Imp(52, 30, QStringLiteral("Pedido No. - ") + s("NUMERO_PEDIDO"));
    adicionais();
    canhoto();

    // The paper first, then the note is marked printed.
    P->Fechar();
    auto par = NovaConsulta(QStringLiteral("select /*PRG#7592*/ controla_numeracao_nota, serie from novra_ven.parametros \n"
                                           " where codigo_empresa = :empresa "));
    par->ParamByName(QStringLiteral("empresa"))->SetAsFloat(d("CODIGO_EMPRESA"));
    par->Open();
    // Without a parameter row, or with the control at 0, the series written is "1".
    const bool controla = !par->IsEmpty() && par->FieldByName(QStringLiteral("controla_numeracao_nota"))->AsFloat() != 0;
    // The block commits by itself, so note and order become final together, before the next note
    // is printed. An error while printing leaves nota before this point and the note unmarked.
    auto w = NovaConsulta(QStringLiteral(" BEGIN \n UPDATE /*PRG#7592*/ NOVRA_MAT.NOTA_SAIDA \n    SET SITUACAO = 'I', \n        SERIE    = :serie  \n"
                                         "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; \n UPDATE /*PRG#7592*/ NOVRA_VEN.PEDIDO \n"
                                         "    SET DATA_IMPRESSAO_NOTA = SYSDATE \n  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; \n COMMIT; \n END; "));
    w->ParamByName(QStringLiteral("serie"))->SetAsString(controla ? par->FieldByName(QStringLiteral("serie"))->AsString() : QStringLiteral("1"));
    w->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    w->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(d("SEQUENCIAL_PEDIDO"));
    w->ExecSQL();
}

// Fills the area under the volumes in one of two ways and leaves linha on the last row used by it;
// the page label goes on that row and the fiscal classifications start on the one below.
void Marvesto::adicionais()
{
    const double chave = d("SEQUENCIAL_NOTA_SAIDA");
    // A customer without a UF gets the contract number and the order's observation instead of the
    // ICMS summary.
    if (s("UF_CLIENTE").isEmpty()) {
        linha = 54;
        auto c = NovaConsulta(QStringLiteral("SELECT /*PRG#7592*/ NOVRA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO \n"
                                             "  FROM NOVRA_MAT.NOTA_SAIDA N\n WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida"));
        c->ParamByName(QStringLiteral("seq_nota_saida"))->SetAsFloat(chave);
        c->Open();
        P->Imp(52, 60, c->FieldByName(QStringLiteral("NUMERO_CONTRATO"))->AsString());
        auto o = NovaConsulta(QStringLiteral(" select /*PRG#7592*/ observacao_nota observacao from novra_ven.pedido \n"
                                             "  where sequencial_pedido = :sequencial "));
        o->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(d("SEQUENCIAL_PEDIDO"));
        o->Open();
        if (!o->IsEmpty()) {
            const QString t = JuntaLinhas(TiraAcentos(o->FieldByName(QStringLiteral("observacao"))->AsString().remove(QLatin1Char('\r'))));
            // Up to 5 pieces of 79 characters on rows 54 to 58: a text of 200 gives 79, 79 and 42
            // on the first three. The second condition stops at the end of the text.
            for (int i = 0; i < 5 && i * 79 < t.size(); ++i)
                P->Imp(54 + i, 1, t.mid(i * 79, 79));
        }
        // Fixed however short the text was, so in this case the classifications start on row 59.
        linha = 58;
    } else if (!F->Q_Parametros->IsEmpty() && F->Q_Parametros->FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0) {
        P->Imp(54, 1, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        linha = 54;
        // One row per summary record, from 55 on, under the headings printed on row 54.
        layout::AbreNaNota(F->Q_Resumo, chave);
        for (F->Q_Resumo->First(); !F->Q_Resumo->Eof(); F->Q_Resumo->Next()) {
            auto r = [this](const char *c) { return F->Q_Resumo->FieldByName(QString::fromLatin1(c)); };
            ++linha;
            const double op = r("CODIGO_NATUREZA_OPERACAO")->AsFloat();
            // A whole code prints without decimals, 5102 as "5102"; one with a fraction keeps a
            // single decimal, 5102.1 as "5102.1".
            P->Imp(linha, 1, AlinhaDireita(op == qint64(op) ? QString::number(qint64(op)) : QString::number(op, 'f', 1), 7));
            P->Imp(linha, 10, AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), r("BASE_CALCULO")->AsFloat()), 12));
            P->Imp(linha, 23, AlinhaEsquerda(r("OBSERVACAO")->AsString(), 22));
            P->Imp(linha, 48, AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), r("IMPOSTO_DEBITADO")->AsFloat()), 12));
            P->Imp(linha, 65, FormatFloat(QStringLiteral("##0.00"), r("ALIQUOTA")->AsFloat()));
        }
    }
    // The last page shows its own number twice, as in "Folha 03 / 03"; a note of one page gets no
    // label.
    if (paginas > 1)
        P->Imp(linha, 2, QStringLiteral("Folha ") + FormatFloat(QStringLiteral("00"), paginas) + QStringLiteral(" / ") + FormatFloat(QStringLiteral("00"), paginas));
    auto cf = NovaConsulta(QStringLiteral(" SELECT /*PRG#7592*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, \n"
                                          "        CF.CODIGO_NCM Classificacao_Fiscal \n"
                                          "   FROM NOVRA_FIS.CLASSIFICACAO_FISCAL CF\n"
                                          "   JOIN NOVRA_VEN.PRODUTO P ON P.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL\n"
                                          "   JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO NS ON NS.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                                          "  WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA \n ORDER BY 1, 2"));
    cf->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    cf->Open();
    ++linha;
    const int colunas[4] = {1, 18, 34, 50};
    int i = 0;
    // At most 8 distinct classifications, four to a row; any further ones are left out. The fifth
    // (i = 4) moves to the next row and starts again at column 1, the sixth goes to column 18.
    for (cf->First(); !cf->Eof() && i < 8; cf->Next(), ++i) {
        if (i == 4)
            ++linha;
        P->Imp(linha, colunas[i % 4], cf->FieldByName(QStringLiteral("Codigo_Classificacao"))->AsString() + QLatin1Char('-') +
                                          cf->FieldByName(QStringLiteral("Classificacao_Fiscal"))->AsString());
    }
}

}  // namespace

void ImpressaoNotaSaidaMarvesto(TF_Nota_Faturada **F) { Marvesto(*F).executa(); }

// Expects the address of a form pointer, which is dereferenced at once, so neither level may be
// null.
NOVRA_EXPORT void ex_impressao_nota_saida_marvesto(void *F) { ImpressaoNotaSaidaMarvesto(static_cast<TF_Nota_Faturada **>(F)); }
