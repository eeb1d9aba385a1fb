/*
 * Fills the table of one invoice form and hands it to `layout::ImprimeFormularioLista`, which gets
 * the note list, the fixed fields and the callbacks for rows, observations and declaration from
 * it. The exported entry calls `ImpressaoNotaSaidaVescadura`, and that builds the table anew for
 * the run. The callbacks that look up note data read the current record of `Q_Imprime_Nota`, so it
 * has to stand on the note being printed. `linha` moves the print line and the running total in
 * the `LinhaDaLista` it is given, and its line count has to agree with `linhasDaLinha`.
 */
#include "layouts/U_ImpressaoNotaSaidaVescadura.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "vcl/Forms.h"

#include <algorithm>

namespace {

// Also written out as plain text in the comments of both SQL statements below, which do not follow
// a change made here.
const QString kTag = QStringLiteral("6467");
const int kPrimeiraLinha = 21;    // the first row of the first form
const int kLinhaContinua = 22;    // the first line of a continuation form
const int kCapacidade = 16;       // lines of rows on a form, one fewer once a total was brought forward
const int kLinhaObservacao = 33;  // the line above the first observation
// The third and fourth bills' values end at column 98, the widest field: the printer cuts text at
// the page edge.
const int kColunas = 98;

// The form's own note list, with a load-list item of goods or export; the recipient's address
// from the note's rural property where it names one.
QString sqlNotas(const QString &base, const QString &binds)
{
    // `%1` takes the base query and must end inside an open WHERE over NOTA_SAIDA, because an AND
    // follows it directly; `%2` goes inside the IN list. Both are filled by one `arg` call, so a
    // percent sign with a digit in the base text is not taken for a placeholder. The outer joins
    // keep notes without rural property, carrier, order or driver. With no driver, the joined
    // carrier field still ends in " - ", since Oracle reads a null as empty text there.
    return QStringLiteral(
               "SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SITUACAO, N.CODIGO_EMPRESA, N.SEQUENCIAL_PEDIDO,\n"
               "       N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.OBSERVACOES, N.FRETE, N.DESPESAS_ACESSORIAS,\n"
               "       N.OBSERVACOES_CORPO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.TIPO_FRETE, N.PESO_BRUTO, N.PESO_LIQUIDO,\n"
               "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.ENDERECO || ' ' || C.NUMERO, PR.NOME || '-' || PR.ENDERECO) ENDERECO_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.BAIRRO, ' ') BAIRRO_CLIENTE, NOVRA.SO_NUMERO(C.CGC) CGC_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.INSCRICAO_ESTADUAL, PR.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.FONE, PR.TELEFONE) FONE_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.CIDADE, PR.CIDADE) CIDADE_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.CEP, PR.CEP) CEP_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.UF, PR.UF) UF_CLIENTE, C.TIPO_PESSOA, C.SUFRAMA,\n"
               "       NS.SEQUENCIAL_TRANSPORTADORA, N.RAZAO_SOCIAL_TRANSPORTADORA, NVL(R.NOME_MOTORISTA, F.NOME) NOME_MOTORISTA,\n"
               "       N.RAZAO_SOCIAL_TRANSPORTADORA || ' - ' || NVL(R.NOME_MOTORISTA, F.NOME) TRANSPORTATORA_E_MOTORISTA,\n"
               "       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA, N.CIDADE_TRANSPORTADORA,\n"
               "       N.UF_TRANSPORTADORA, NOVRA.SO_NUMERO(N.CGC_TRANSPORTADORA) CGC_TRANSPORTADORA, N.INSCRICAO_ESTADUAL_TRANSP,\n"
               "       P.PEDIDO_CLIENTE, P.OBSERVACAO_NOTA, N.NUMERO_PEDIDO, N.PLACA_VEICULO, N.CODIGO_NATUREZA_OPERACAO,\n"
               "       N.DESCRICAO_NATUREZA_OPERACAO, N.BASE_ICMS, N.IMPOSTO_ICMS, N.VALOR_TOTAL_IPI\n"
               "  FROM (%1\n"
               "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (%2)) N\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
               "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NVL(P.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_ROMANEIO)\n"
               "  LEFT JOIN NOVRA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
               // Once per note, however many such items its load list holds.
               " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_ROMANEIO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "                  AND I.TIPO_ITEM IN ('GE','EX'))\n"
               " ORDER BY N.NOTA_SAIDA")
        .arg(base.trimmed(), binds);
}

// The factor of the bills' values: 1 for the real, else the index's value on the issue date; 1
// too for bills without an index or an index without a value, which would otherwise print zero.
double multiplicador(TF_Nota_Faturada *F)
{
    // Only the first record is read, so the bill with the lowest number sets the index for the
    // whole note. The inner joins return nothing for a note without an order or without bills, and
    // that case ends in the factor 1 below.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6467*/ NOVRA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :p_data_base) VALOR_INDICE, IND.DESCRICAO\n"
                                         "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                         "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                         "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                         "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
                                         "  JOIN NOVRA_FIN.INDICE IND ON IND.CODIGO_INDICE = T.CODIGO_INDICE\n"
                                         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :p_sequencial_nota_saida\n"
                                         " ORDER BY T.NUMERO_TITULO"));
    TQuery *nota = F->Q_Imprime_Nota;
    // Both parameters come from the note `Q_Imprime_Nota` stands on; on another record the factor
    // would belong to another note.
    q->ParamByName(QStringLiteral("p_sequencial_nota_saida"))->SetAsFloat(nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    q->ParamByName(QStringLiteral("p_data_base"))->SetAsDateTime(nota->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
    q->Open();
    // The empty test has to come first, because without a record there is no field value to judge.
    // The description is put in capitals, so "Real" and "REAL" both count.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().toUpper() == QLatin1String("REAL") ||
        q->FieldByName(QStringLiteral("VALOR_INDICE"))->IsNull())
        return 1;
    return q->FieldByName(QStringLiteral("VALOR_INDICE"))->AsFloat();
}

// The lines a row takes: one, and one or two more for the product's observation.
int linhasDaLinha(TQuery *it)
{
    // Gives the height of a row without printing it, by the same split at 55 characters that
    // `linha` uses: no observation gives 1, one of 55 characters gives 2, one of 56 gives 3. If
    // the split changes in one function and not in the other, the counted lines and the printed
    // lines drift apart.
    TField *obs = it->FieldByName(QStringLiteral("OBSERVACAO_PRODUTO"));
    if (obs->IsNull())
        return 1;
    return obs->AsString().size() <= 55 ? 2 : 3;
}

// A product row with its observation below it; a text row counts a line, prints nothing and
// leaves the print line where it is.
int linha(layout::LinhaDaLista &l, TQuery *it)
{
    // Short access to a field of the current item; the names are plain ASCII, so Latin-1 is
    // enough.
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    // A zero item id marks a text row. It returns before the line and the total are touched, so
    // from then on the counted lines run one ahead of the printed ones.
    if (f("Id_Item_Saida_Produto")->AsFloat() == 0)
        return 1;
    TRDprint *P = l.P;
    const TFonteSet comp17(TFonte::comp17);
    P->Imp(l.linha, 2, f("CODIGO_PRODUTO")->AsString());
    // At most 25 + 1 + 20 = 46 characters. In the condensed font, 17 to the inch, they take about
    // 33 columns of the 12-to-the-inch grid, so from column 8 they end before the tax code at 48.
    P->ImpF(l.linha, 8, f("NOME_PRODUTO")->AsString().left(25) + QLatin1Char('/') + f("NOME_LINHA")->AsString().left(20), comp17);
    P->Imp(l.linha, 48, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    P->Imp(l.linha, 52, f("CODIGO_UNIDADE_MEDIDA")->AsString());
    P->Imp(l.linha, 55, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), f("QUANTIDADE")->AsFloat()), 6));
    P->Imp(l.linha, 65, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000000"), f("VALOR_UNITARIO")->AsFloat()), 12));
    // Fourteen characters from column 79 end on column 92. The mask keeps two decimals and adds a
    // third only when it is not zero: 12.5 shows two, 1.125 shows three.
    P->Imp(l.linha, 79, AlinhaDireita(FormatFloat(QStringLiteral("##,###,##0.00#"), f("VALOR_TOTAL_PRODUTO")->AsFloat()), 14));
    // The rate's blanks would cover the total's last digit, which ends on the rate's first column.
    layout::ImpAlinhadoDireita(P, l.linha, 92, layout::TextoAliquota(f("ALIQUOTA_ICMS")), 5);
    // Advanced before the observation is looked at, so the observation falls under its row and
    // `l.linha` ends on the next free line whether there is one or not.
    ++l.linha;
    if (!f("OBSERVACAO_PRODUTO")->IsNull()) {
        const QString obs = f("OBSERVACAO_PRODUTO")->AsString();
        // The first piece holds 55 characters and the second up to 120, so text past character 175
        // is not printed: of 200 characters the last 25 are left out. The condensed font is needed
        // for the second piece, as 120 characters then take about 85 columns and stay within the
        // 98.
        P->ImpF(l.linha++, 7, obs.left(55), comp17);
        if (obs.size() > 55)
            P->ImpF(l.linha++, 7, obs.mid(55, 120), comp17);
    }
    // Reached by product rows only, so text rows add nothing to the total that is carried between
    // forms.
    l.total += f("VALOR_TOTAL_PRODUTO")->AsFloat();
    // For a product row this equals the number of lines `l.linha` has just advanced.
    return linhasDaLinha(it);
}

// One observation a line from line 34, below the rows when they reach it, down to the page's last
// line.
void observacoes(TF_Nota_Faturada *F, TRDprint *P, int linha)
{
    // Closed first, so that opening it again runs the query with the key of the current note and
    // not with that of the one before.
    TQuery *o = F->Q_Obs_Vesca;
    o->Close();
    o->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(F->Q_Imprime_Nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    o->Open();
    // `linha` is the next free line, and the loop adds one before it prints, hence the minus one.
    // With rows ending so that 30 is free, this gives 33 and the first observation lands on 34;
    // with 37 free it gives 36 and the first lands on 37.
    int l = std::max(kLinhaObservacao, linha - 1);
    // The test runs before the increment, so the last line printed on is the page's last one;
    // observations still left at that point are dropped without a message.
    for (o->First(); !o->Eof() && l < P->TamanhoQteLinhas; o->Next())
        P->Imp(++l, 2, JuntaLinhas(o->FieldByName(QStringLiteral("OBSERVACAO"))->AsString()));
}

// The handling and empty-packaging declaration, the return site from the installation: six pieces
// of 60 and one of 40, one a line; the order's note observation after it on line 54.
void declaracao(TF_Nota_Faturada *F, TRDprint *P)
{
    const QStringList declaracao = layout::DeclaracaoEmbalagemVescadura();
    for (int k = 0; k < int(declaracao.size()); ++k)
        P->ImpF(53 + k, 2, TiraAcentos(declaracao[k]), TFonte::comp17);
    P->Imp(54, 10, JuntaLinhas(F->Q_Imprime_Nota->FieldByName(QStringLiteral("OBSERVACAO_NOTA"))->AsString()));
}

// In the field tables below, line and column come first, then the kind of value, then the field
// name or the fixed text. The field names are the column aliases of `sqlNotas`, so an alias
// renamed there has to be renamed here as well.
layout::FormularioLista vescadura()
{
    using layout::CampoLista;
    using V = layout::ValorLista;
    layout::FormularioLista f;
    f.tag = kTag;
    f.unidade = QStringLiteral("IMPRESSAO_VESCADURA");
    // A pointer to the member and not to a printer: it is resolved on the form object passed at
    // print time, so the table itself is tied to no instance.
    f.impressora = &TF_Nota_Faturada::RDprint3;
    f.colunas = kColunas;
    f.fonte = TFonteTamanho::S12cpp;
    f.sql = sqlNotas;
    f.numeraPropria = true;
    // The address fields need no choice here, because the query already returns either the
    // customer's or the rural property's values under the same aliases.
    f.cabecalho = {{2, 63, V::Fixo, QStringLiteral("XX")},
                   {7, 2, V::Texto, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")},
                   {7, 34, V::Texto, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
                   {10, 2, V::Texto, QStringLiteral("RAZAO_SOCIAL_CLIENTE")},
                   {10, 64, V::Documento},
                   {10, 87, V::Data, QStringLiteral("DATA_EMISSAO")},
                   {12, 2, V::Texto, QStringLiteral("ENDERECO_CLIENTE")},
                   {12, 48, V::Texto, QStringLiteral("BAIRRO_CLIENTE")},
                   {12, 73, V::Texto, QStringLiteral("CEP_CLIENTE")},
                   {12, 87, V::Data, QStringLiteral("DATA_SAIDA")},
                   {14, 2, V::Texto, QStringLiteral("CIDADE_CLIENTE")},
                   {14, 60, V::Texto, QStringLiteral("UF_CLIENTE")},
                   {14, 64, V::Texto, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")}};
    f.rodape = {{39, 8, V::Texto, QStringLiteral("NUMERO_PEDIDO"), {}, 0, TFonte::normal, QStringLiteral("Nr. Pedido: ")},
                {40, 78, V::Fixo, sys::setting(QStringLiteral("vescadura/inscricao")).toString().trimmed()}};
    // The masks are written with a comma for thousands and a point for decimals, as `FormatFloat`
    // expects. The fixed zero is finished text and passes through no mask, so its comma is already
    // the printed one.
    const QString moeda = QStringLiteral("###,###,##0.00"), zero = QStringLiteral("0,00"), peso = QStringLiteral("#,##0.000");
    f.totais = {{42, 3, V::Valor, QStringLiteral("BASE_ICMS"), moeda},
                {42, 22, V::Valor, QStringLiteral("IMPOSTO_ICMS"), moeda},
                {42, 50, V::Fixo, zero},
                {42, 70, V::Fixo, zero},
                {42, 82, V::Valor, QStringLiteral("TOTAL_PRODUTOS"), moeda},
                {44, 3, V::Valor, QStringLiteral("FRETE"), moeda},
                {44, 22, V::Fixo, zero},
                {44, 50, V::Fixo, zero},
                {44, 70, V::Fixo, zero},
                {44, 82, V::Valor, QStringLiteral("VALOR_TOTAL"), moeda},
                {47, 4, V::Texto, QStringLiteral("TRANSPORTATORA_E_MOTORISTA"), {}, 0, TFonte::comp17},
                {47, 58, V::Texto, QStringLiteral("TIPO_FRETE")},
                {47, 60, V::Texto, QStringLiteral("PLACA_VEICULO")},
                {47, 75, V::Transportadora},
                {49, 4, V::Texto, QStringLiteral("ENDERECO_TRANSPORTADORA")},
                {49, 48, V::Texto, QStringLiteral("CIDADE_TRANSPORTADORA")},
                {49, 71, V::Texto, QStringLiteral("UF_TRANSPORTADORA")},
                {49, 75, V::Texto, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
                {51, 10, V::Texto, QStringLiteral("QUANTIDADE_VOLUMES")},
                {51, 20, V::Texto, QStringLiteral("ESPECIE_VOLUMES")},
                {51, 72, V::Valor, QStringLiteral("PESO_BRUTO"), peso, 9},
                {51, 85, V::Valor, QStringLiteral("PESO_LIQUIDO"), peso, 9}};
    // The first four bills, in two columns of two lines.
    f.titulos = {{17, 2, 17, 31, 15}, {18, 2, 17, 31, 15}, {17, 50, 65, 78, 21}, {18, 50, 65, 78, 21}};
    f.fatorTitulos = multiplicador;
    f.primeiraLinha = kPrimeiraLinha;
    f.linhaContinua = kLinhaContinua;
    f.capacidade = kCapacidade;
    f.ocupa = linhasDaLinha;
    f.pulaAntesDoTransporte = 1;
    // This assignment replaces the whole list, so the fills below have to be added after it.
    f.transporte = layout::TransporteSaida(28, 1, {});
    // Six asterisks at five columns on both total lines, ten fills in all, so that a form that
    // continues shows no totals.
    for (int l : {42, 44})
        layout::Preenche(f.transporte, l, QString(6, QLatin1Char('*')), {8, 24, 50, 70, 82});
    // One fill for each of the twelve carrier and volume fields in `f.totais`, at the same line
    // and column. Moving a field there means moving its fill here, or the asterisks end up beside
    // the blank they should cover.
    layout::Mascaras(f.transporte, {{47, 4, 16}, {47, 58, 2}, {47, 60, 8}, {47, 75, 3}, {49, 4, 16}, {49, 48, 16},
                                   {49, 71, 3}, {49, 75, 9}, {51, 10, 3}, {51, 20, 5}, {51, 72, 7}, {51, 85, 7}});
    f.linha = linha;
    // Receives the line on which the rows ended, since the observations move down with them;
    // `declaracao` prints on fixed lines and takes no such argument.
    f.depoisDasLinhas = observacoes;
    f.finais = declaracao;
    // Each product movement its order's batches name carries the form number.
    f.gravacaoAdicional = QStringLiteral("UPDATE NOVRA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = :nota_saida\n"
                                         " WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT L.SEQUENCIAL_CONTA_CORRENTE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                         "                                       JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                         "                                       JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                                         "                                      WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida);\n");
    return f;
}

}  // namespace

// The table is a temporary built for this call, so no state of it survives from one run to the
// next.
void ImpressaoNotaSaidaVescadura(TF_Nota_Faturada **F) { layout::ImprimeFormularioLista(*F, vescadura()); }

// The untyped argument must be the address of a `TF_Nota_Faturada` pointer, not the form pointer
// itself; the cast checks nothing, and the function above dereferences it once without a null
// test.
NOVRA_EXPORT void ex_impressao_nota_saida_vescadura(void *F) { ImpressaoNotaSaidaVescadura(static_cast<TF_Nota_Faturada **>(F)); }
