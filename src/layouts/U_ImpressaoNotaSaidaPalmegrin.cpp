/*
 * Describes an invoice form as tables of line, column, kind of value and field name, which
 * ImprimeFormularioLista works through. Two functions complete it: one wraps the base query it is
 * given so that the result has the fields the tables name, the other prints one item row and
 * reports how many page rows it took. The field names tie the parts together, so renaming an alias
 * in the query means changing the tables too. Row capacity, first line and the printed fill must
 * also fit one another on the page.
 */
#include "layouts/U_ImpressaoNotaSaidaPalmegrin.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Forms.h"

namespace {

const int kLinhaItens = 20;   // the line above the first row of every page
const int kCapacidade = 18;   // rows of a page, one fewer once a total was brought forward
// The rate ends at column 136, the widest field: the printer cuts text at the page edge.
const int kColunas = 136;

// The form's own note list, with a load-list item of goods or export; the customer as registered.
QString sqlNotas(const QString &base, const QString &binds)
{
    // The base query becomes the inner table N. It must already end in a WHERE condition on
    // NOTA_SAIDA, because the list of notes is joined to it with AND, and it cannot end in an
    // ORDER BY. The binds are a comma-separated list with at least one entry, as an empty IN list
    // is not valid SQL. The two-argument arg() replaces both markers in one pass, so a percent
    // sign in the base is left alone. Notes without an order stay in through the LEFT JOIN; notes
    // without a customer row drop out.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, N.CODIGO_EMPRESA, N.SITUACAO,\n"
               "       N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.FRETE, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES,\n"
               "       N.TIPO_FRETE, N.PESO_BRUTO, N.PESO_LIQUIDO, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE, C.BAIRRO BAIRRO_CLIENTE, NOVRA.SO_NUMERO(C.CGC) CGC_CLIENTE,\n"
               "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.CEP CEP_CLIENTE, C.TIPO_PESSOA,\n"
               "       C.UF UF_CLIENTE, NS.SEQUENCIAL_TRANSPORTADORA, N.RAZAO_SOCIAL_TRANSPORTADORA, N.ENDERECO_TRANSPORTADORA,\n"
               "       N.CIDADE_TRANSPORTADORA, N.UF_TRANSPORTADORA, NOVRA.SO_NUMERO(N.CGC_TRANSPORTADORA) CGC_TRANSPORTADORA,\n"
               "       N.INSCRICAO_ESTADUAL_TRANSP, P.OBSERVACAO_NOTA, N.PLACA_VEICULO, N.CODIGO_NATUREZA_OPERACAO,\n"
               "       N.DESCRICAO_NATUREZA_OPERACAO, N.BASE_ICMS, N.IMPOSTO_ICMS, N.VALOR_TOTAL_IPI\n"
               "  FROM (%1\n"
               "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (%2)) N\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               // Once per note, however many such items its load list holds.
               " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_ROMANEIO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "                  AND I.TIPO_ITEM IN ('GE','EX'))\n"
               " ORDER BY N.NOTA_SAIDA")
        .arg(base.trimmed(), binds);
}

// A product row; a text row its observation, with the line after it where the page still has one.
int linha(layout::LinhaDaLista &l, TQuery *it)
{
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    TRDprint *P = l.P;
    // Counts the page rows used and must match the steps of l.linha: one for each row, two when a
    // text gets its extra line. A row that has neither product nor observation prints nothing but
    // still takes one.
    int usadas = 1;
    if (f("Id_Item_Saida_Produto")->AsFloat() != 0) {
        P->Imp(l.linha, 1, AlinhaDireita(f("CODIGO_PRODUTO")->AsString(), 8));
        // Cut to 50 characters, the name ends at column 59 and cannot run into the classification
        // at 62.
        P->Imp(l.linha, 10, f("NOME_PRODUTO")->AsString().left(50));
        P->Imp(l.linha, 62, f("classificacao_fiscal")->AsString());
        P->Imp(l.linha, 67, f("codigo_situacao_tributaria")->AsString());
        P->Imp(l.linha, 74, f("codigo_unidade_medida")->AsString());
        P->Imp(l.linha, 84, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), f("QUANTIDADE")->AsFloat()), 6));
        P->Imp(l.linha, 95, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.00####"), f("VALOR_UNITARIO")->AsFloat()), 12));
        // Fourteen characters from 119 end at 132, the column where the rate's field of five
        // begins; that field ends at 136, the page width.
        P->Imp(l.linha, 119, AlinhaDireita(FormatFloat(QStringLiteral("##,###,##0.00#"), f("VALOR_TOTAL_PRODUTO")->AsFloat()), 14));
        // The rate's blanks would cover the total's last digit, which ends on the rate's first column.
        layout::ImpAlinhadoDireita(P, l.linha, 132, layout::TextoAliquota(f("ALIQUOTA_ICMS")), 5);
        // Adds the value as read, not the rounded text, to the running total kept in the row
        // state; text rows add nothing.
        l.total += f("VALOR_TOTAL_PRODUTO")->AsFloat();
    } else if (!f("Observacao")->IsNull()) {
        P->Imp(l.linha, 15, JuntaLinhas(f("Observacao")->AsString()));
        // With a capacity of 18, naPagina 16 gives 17 < 18 and leaves the extra line; at 17 the
        // page is full after the text, so it is skipped and one row is reported.
        if (l.naPagina + 1 < l.capacidade) {
            ++l.linha;
            usadas = 2;
        }
    }
    ++l.linha;
    return usadas;
}

layout::FormularioLista palmegrin()
{
    using V = layout::ValorLista;
    layout::FormularioLista f;
    f.tag = QStringLiteral("4492");
    f.unidade = QStringLiteral("IMPRESSAO_PALMEGRIN");
    // A pointer to the member, not to a printer: the printer is looked up in whichever form the
    // run is started with.
    f.impressora = &TF_Nota_Faturada::RDprint2;
    f.colunas = kColunas;
    f.fonte = TFonteTamanho::S17cpp;
    f.sql = sqlNotas;
    // Entries read line, column, kind and, for kinds that need one, a field of sqlNotas or a fixed
    // text. The number and the document name no field here.
    f.cabecalho = {{2, 90, V::Fixo, QStringLiteral("XX")},
                   {3, 124, V::Numero},
                   {7, 2, V::Texto, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")},
                   {7, 47, V::Texto, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
                   {10, 2, V::Texto, QStringLiteral("RAZAO_SOCIAL_CLIENTE")},
                   {10, 90, V::Documento},
                   {10, 125, V::Data, QStringLiteral("DATA_EMISSAO")},
                   {12, 2, V::Texto, QStringLiteral("ENDERECO_CLIENTE")},
                   {12, 65, V::Texto, QStringLiteral("BAIRRO_CLIENTE")},
                   {12, 104, V::Texto, QStringLiteral("CEP_CLIENTE")},
                   {12, 125, V::Data, QStringLiteral("DATA_SAIDA")},
                   {14, 2, V::Texto, QStringLiteral("CIDADE_CLIENTE")},
                   {14, 84, V::Texto, QStringLiteral("UF_CLIENTE")},
                   {14, 90, V::Texto, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")},
                   {14, 126, V::Hora}};
    f.rodape = {{63, 124, V::Numero}};
    const QString moeda = QStringLiteral("###,###,##0.00"), zero = QStringLiteral("0,00"), peso = QStringLiteral("#,##0.000");
    // Amounts also carry a format and a width. The goods total and the note total both start at
    // 114 with width 21, so they end together at column 134.
    f.totais = {{42, 10, V::Valor, QStringLiteral("BASE_ICMS"), moeda, 15},
                {42, 35, V::Valor, QStringLiteral("IMPOSTO_ICMS"), moeda, 15},
                {42, 72, V::Fixo, zero},
                {42, 99, V::Fixo, zero},
                {42, 114, V::Valor, QStringLiteral("TOTAL_PRODUTOS"), moeda, 21},
                {44, 10, V::Valor, QStringLiteral("FRETE"), moeda, 15},
                {44, 72, V::Fixo, zero},
                {44, 91, V::Valor, QStringLiteral("VALOR_TOTAL_IPI"), moeda, 12},
                {44, 114, V::Valor, QStringLiteral("VALOR_TOTAL"), moeda, 21},
                {47, 2, V::Texto, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
                {47, 81, V::Texto, QStringLiteral("TIPO_FRETE")},
                {47, 85, V::Texto, QStringLiteral("PLACA_VEICULO")},
                {47, 107, V::Transportadora},
                {49, 2, V::Texto, QStringLiteral("ENDERECO_TRANSPORTADORA")},
                {49, 64, V::Texto, QStringLiteral("CIDADE_TRANSPORTADORA")},
                {49, 101, V::Texto, QStringLiteral("UF_TRANSPORTADORA")},
                {49, 107, V::Texto, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
                {51, 4, V::Texto, QStringLiteral("QUANTIDADE_VOLUMES")},
                {51, 21, V::Texto, QStringLiteral("ESPECIE_VOLUMES")},
                {51, 103, V::Valor, QStringLiteral("PESO_BRUTO"), peso, 9},
                {51, 126, V::Valor, QStringLiteral("PESO_LIQUIDO"), peso, 9},
                {54, 10, V::Linhas, QStringLiteral("OBSERVACAO_NOTA")}};
    // Two bills a line from line 17, every bill of the note.
    f.titulos = {{17, 2, 24, 44, 21}, {17, 66, 88, 108, 21}};
    f.titulosSeguem = true;
    // A continued page starts its rows on the same line as the first, so kLinhaItens moves both.
    f.primeiraLinha = f.linhaContinua = kLinhaItens + 1;
    f.capacidade = kCapacidade;
    // A full page turns, with the total carried, once the note has more rows than one page.
    f.porLinhas = false;
    // This assignment has to come first: it sets the whole list, and the calls below add to it.
    f.transporte = layout::TransporteSaida(28, 10, {});
    // Five groups of six asterisks on each totals line; the first covers columns 14 to 19.
    for (int l : {42, 44})
        layout::Preenche(f.transporte, l, QString(6, QLatin1Char('*')), {14, 40, 63, 93, 123});
    layout::Mascaras(f.transporte, {{47, 6, 16}, {47, 82, 3}, {47, 87, 8}, {47, 102, 3}, {47, 114, 8}, {49, 6, 16}, {49, 65, 16},
                                   {49, 102, 3}, {49, 114, 9}, {51, 6, 3}, {51, 28, 5}, {51, 103, 7}, {51, 127, 7}});
    // Installs the row function above, whose returned count has to be in the same unit as
    // f.capacidade.
    f.linha = linha;
    return f;
}

}  // namespace

// The table is built for each run, and *F must already be a valid form.
void ImpressaoNotaSaidaPalmegrin(TF_Nota_Faturada **F) { layout::ImprimeFormularioLista(*F, palmegrin()); }

NOVRA_EXPORT void ex_impressao_nota_saida_palmegrin(void *F) { ImpressaoNotaSaidaPalmegrin(static_cast<TF_Nota_Faturada **>(F)); }
