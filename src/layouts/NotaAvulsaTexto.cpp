/*
 * Prints notes as text at fixed lines and columns, steered by a form description whose positions
 * and switches say what goes where. ImprimeNotasAvulsas() runs one Impressao: executa() opens the
 * selected notes, opens the job and sends each note through nota() and paginas(), which lay down
 * header, titles, items, lower blocks and closing in that order. The item families share `linha`,
 * the page counters and `folha`, the page break, and the blocks below the items start from the
 * line they leave. A note's number is settled before its pages are composed, since header and
 * titles print it. Notes to be stored wait in `pendentes` and are written after their job is
 * closed or delivered; a failure discards the job and the waiting notes.
 */
#include "layouts/NotaAvulsaTexto.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/Extenso.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/PrintDialogs.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace layout {
namespace {

// The 0.00 at the end of the mask forces one whole digit and two decimals, so a zero amount still
// prints as a figure. The # places print nothing when unused, which is why callers that need a
// fixed width pad the result themselves.
const QString kMoeda = QStringLiteral("###,###,##0.00");

QString valor(double v) { return FormatFloat(kMoeda, v); }
// The note's item rows (:SEQ_NOTA) with their product and its fiscal classification.
const QString kItensComClassificacao =
    QStringLiteral("  FROM NOVRA_MAT.ITEM_NOTA_SERVICO NS\n"
                   "  LEFT JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                   "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                   " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA");
// The firm's fiscal post, a setting of the Lodrinha forms.
QString textoPostoFiscal() { return QStringLiteral("CODIGO DO POSTO FISCAL: ") + sys::setting(QStringLiteral("lodrinha/posto_fiscal")).toString().trimmed(); }
// A null date gives an empty text, so callers print the result without a check of their own and
// the field simply stays blank.
QString data(TField *f) { return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

// Pads on the left up to `largura` and cuts nothing: "123" in 5 becomes two blanks and "123",
// while an eight-character text in 5 comes back whole and runs past its column.
QString alinha(const QString &t, int largura) { return PreencheEsquerda(t, largura); }

QString documento(const QString &tipo, const QString &d) { return DocumentoAvulso(tipo, d); }

// The columns the switches add to the note query, and the joins they need after the note.
QString colunasComplementares(const FormularioAvulso &f)
{
    // Each piece opens with a comma because the result is glued behind the last fixed column of
    // the note query; with no switch on it is empty and the select stays well formed.
    QString c;
    // PR is the alias sqlNotas() gives the rural property. The column exists in the result only
    // under this switch, and enderecoContinuado() tests the same switch before it reads
    // NOME_PROPRIEDADE.
    if (f.propriedadeNomeEndereco)
        c += QStringLiteral(",\n       PR.NOME NOME_PROPRIEDADE");
    // The ISS is summed from the items in a correlated subquery, so it multiplies no note rows.
    // Two items of 100 and 50 at 2 per cent give 2 + 1 = 3; a note without items gives 0 through
    // the NVL.
    if (f.colunaValorIss)
        c += QStringLiteral(",\n       (SELECT NVL(SUM(I.VALOR_TOTAL * I.ISS / 100), 0) FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                            "         WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS");
    // Uses the aliases CPG and EC, which juncoesComplementares() joins under this same condition.
    // The two tests must change together, or the query names a table it does not join.
    if (f.blocos && f.blocos->condicaoPagamento.linha)
        c += QStringLiteral(",\n       CPG.DESCRICAO DESCRICAO_PAGAMENTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA");
    if (f.colunasFreteSubstituicao)
        c += QStringLiteral(",\n       NVL(NS.ALIQUOTA_FRETE, 0) ALIQUOTA_FRETE, NS.ID_PROPRIEDADE_RURAL,\n"
                            "       NOVRA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
                            "       NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO");
    return c;
}

QString juncoesComplementares(const FormularioAvulso &f)
{
    // The joins hang on the note alone, so they can stand directly after the FROM line, and each
    // ends in a line break because the next JOIN follows at once. They are left joins: a note
    // without payment condition or collection kind keeps its row.
    if (!f.blocos || !f.blocos->condicaoPagamento.linha)
        return QString();
    return QStringLiteral("  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                          "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA\n");
}

// Reads the notes whose keys stand in CLAUSULA_IN under key 0, so that table must be filled before
// the run, and of those only the ones of origin 'M'. The configuration is joined on 1 = 1 and
// therefore counts on a single row; more rows would repeat each note. A freight type of 'C'
// becomes '1' and anything else, null included, becomes '2', the two values the printing code
// compares with.
QString sqlNotas(const FormularioAvulso &f)
{
    // Filled in two passes: the first arg() call takes the six lowest markers, %1 to %6, the
    // second the seven left, %7 to %13. The second pass also scans the texts put in by the first,
    // so none of those may hold a % marker; the nested address text resolves its own %1 before it
    // is handed over. The carrier text goes inside an SQL literal, hence the doubled quotes.
    return QStringLiteral(
               "SELECT /*PRG#%1*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, NS.CODIGO_FORNECEDOR, NS.ESPECIE, NS.SERIE,\n"
               "       NS.DATA_SAIDA, NS.DATA_EMISSAO, NVL(NS.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS, NVL(NS.VALOR_TOTAL, 0) VALOR_TOTAL,\n"
               "       NS.OBSERVACOES, NS.DESCONTO, NVL(NS.FRETE, 0) FRETE, NVL(NS.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,\n"
               "       NS.OBSERVACOES_LIVROS_FISCAIS, NS.OBSERVACOES_CORPO, NS.OBSERVACOES_ADICIONAIS, NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES,\n"
               "       NS.MARCA, NS.SITUACAO, NS.PRORROGACAO_VENCIMENTO, NS.DESCONTO_VALOR, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_LANCAMENTO,\n"
               "       NVL(NS.PESO_BRUTO, 0) PESO_BRUTO, NVL(NS.PESO_LIQUIDO, 0) PESO_LIQUIDO, NS.CODIGO_EMPRESA, NS.PLACA_VEICULO,\n"
               "       DECODE(NS.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
               "       %2 NOME_CLIENTE,\n"
               "       C.CODIGO_CLIENTE, C.NOME_FANTAZIA, C.TIPO_PESSOA, C.CGC_MATRIZ, C.SUFRAMA, C.LIMITE_CREDITO,\n"
               "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA ENDERECO_COBRANCA,\n"
               "       %6,\n"
               "       DECODE(CFG.CALCULO_FATURAMENTO, 'METODO_C',\n"
               "              DECODE(EN.UF, 'EX', NULL, REPLACE(REPLACE(REPLACE(EN.CNPJ_CPF, '.', ''), '-', ''), '/', '')),\n"
               "              DECODE(C.UF, 'EX', NULL, C.CGC)) CGC_CLIENTE,\n"
               "       DECODE(NS.ID_PROPRIEDADE_RURAL, NULL, DECODE(EN.UF, 'EX', NULL, EN.INSCRICAO_ESTADUAL), %13) INSCRICAO_ESTADUAL_CLIENTE,\n"
               "       DECODE(EN.UF, 'EX', NULL, EN.FONE) FONE_CLIENTE,\n"
               "       DECODE(NS.ID_PROPRIEDADE_RURAL, NULL, EN.CIDADE, CI.DESCRICAO) CIDADE_CLIENTE,\n"
               "       DECODE(NS.ID_PROPRIEDADE_RURAL, NULL, DECODE(EN.UF, 'EX', NULL, EN.CEP), PR.CEP) CEP_CLIENTE,\n"
               "       DECODE(NS.ID_PROPRIEDADE_RURAL, NULL, DECODE(EN.UF, 'EX', NULL, EN.UF), CI.UF) UF_CLIENTE,\n"
               "       TC.DESCRICAO RAMO_ATIVIDADE, T.SEQUENCIAL_TRANSPORTADORA,\n"
               "       NVL(T.RAZAO_SOCIAL, '%7') RAZAO_SOCIAL_TRANSPORTADORA, %8 ENDERECO_TRANSPORTADORA,\n"
               "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
               "       ET.TIPO_ENTIDADE TIPO_PESSOA_TRANSP, NS.OBSERVACOES_CORPO OBSERVACAO_NOTA, CP.DESCRICAO DESCRICAO_CATEGORIA%3,\n"
               "       NOVRA_VEN.CODIGO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
               "       NOVRA_VEN.DESCRICAO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
               "       NOVRA_FIS.ALIQUOTA_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS, %9 BASE_ICMS,\n"
               "       NOVRA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,%4\n"
               "       DECODE(NOVRA_FIS.VALOR_IPI(NS.SEQUENCIAL_NOTA_SAIDA), 0, NVL(NS.VALOR_IPI, 0), NOVRA_FIS.VALOR_IPI(NS.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI%11\n"
               "  FROM NOVRA_MAT.NOTA_SAIDA NS\n%12"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  %10 NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
               "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
               "  LEFT JOIN NOVRA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE\n"
               "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
               "  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
               "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = PR.CEP\n"
               "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(PR.CODIGO_CIDADE, CE.CODIGO_CIDADE)\n"
               "  JOIN NOVRA.CONFIG_NOVRA CFG ON 1 = 1%5\n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
               "   AND NS.ORIGEM = 'M'\n"
               " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA")
        .arg(f.tag,
             f.nomeComCodigo ? QStringLiteral("TO_CHAR(EN.CODIGO_ENTIDADE) || ' - ' || EN.NOME") : QStringLiteral("EN.NOME"),
             f.itens == Itens::ProdutosServicos ? QStringLiteral(", CP.VENDA_ORGAO_PUBLICO") : QString(),
             !f.dadosEmpresa ? QString()
             : f.substituicaoDasFuncoes
                 ? QStringLiteral("\n       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.SIF,\n"
                                  "       NOVRA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
                                  "       NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) VALOR_ICMS_SUBSTITUICAO,")
                 : QStringLiteral("\n       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.SIF,\n"
                                  "       NVL(NS.BASE_ICMS_SUBSTITUICAO, 0) BASE_ICMS_SUBSTITUICAO, NVL(NS.VALOR_ICMS_SUBSTITUICAO, 0) VALOR_ICMS_SUBSTITUICAO,"),
             f.dadosEmpresa ? QStringLiteral("\n  JOIN NOVRA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA") : QString(),
             f.enderecoPropriedade
                 ? QStringLiteral("NVL(PR.DESCRICAO, EN.ENDERECO || ' ' || EN.NUMERO) ENDERECO_CLIENTE, NVL(PR.BAIRRO, EN.BAIRRO) BAIRRO_CLIENTE")
                 : QStringLiteral("DECODE(NS.ID_PROPRIEDADE_RURAL, NULL, EN.ENDERECO || ' ' || EN.NUMERO, %1) ENDERECO_CLIENTE,\n"
                                  "       DECODE(NS.ID_PROPRIEDADE_RURAL, NULL, EN.BAIRRO, NULL) BAIRRO_CLIENTE")
                       .arg(f.propriedadeEnderecoInscricao ? QStringLiteral("PR.ENDERECO") : QStringLiteral("PR.ENDERECO || ' ' || PR.NUMERO")))
        .arg(QString(f.semTransportadora).replace(QLatin1Char('\''), QStringLiteral("''")),
             f.enderecoTranspComNumero ? QStringLiteral("T.ENDERECO || ' ' || T.NUMERO") : QStringLiteral("T.ENDERECO"),
             f.baseSoComIcms ? QStringLiteral("DECODE(NOVRA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA), 0, 0, NOVRA_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA))")
                             : QStringLiteral("NOVRA_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA)"),
             f.entidadeOpcional ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"), colunasComplementares(f), juncoesComplementares(f),
             f.propriedadeEnderecoInscricao ? QStringLiteral("PR.INSCRICAO_ESTADUAL") : QStringLiteral("PR.INSCRICAO_PRODUTOR"));
}

// The Lodrinha forms' notes: the client's own columns, or those of the property chosen on the
// host screen (:propriedade; no row: none applies), and the substitution figures. Every note the
// host put under the key prints, whatever its origin.
QString sqlNotasLodrinha(const FormularioAvulso &f)
{
    // One property is bound for the whole run, so when it matches a row its address applies to
    // every note selected. Its empty district, city or state prints as ".", while an empty state
    // registration falls back to the producer's. Clients of state 'EX' lose registration, postal
    // code, state, phone and document number.
    return QStringLiteral(
               "SELECT /*PRG#%1*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.CODIGO_EMPRESA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, NS.CODIGO_FORNECEDOR, NS.ESPECIE,\n"
               "       NS.SERIE, NS.DATA_SAIDA, NS.DATA_EMISSAO, NVL(NS.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS, NVL(NS.VALOR_TOTAL, 0) VALOR_TOTAL,\n"
               "       NS.OBSERVACOES, NS.DESCONTO, NVL(NS.FRETE, 0) FRETE, NVL(NS.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,\n"
               "       NS.OBSERVACOES_LIVROS_FISCAIS, NS.OBSERVACOES_CORPO, NS.OBSERVACOES_ADICIONAIS, NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES,\n"
               "       NS.MARCA, NS.SITUACAO, NS.PRORROGACAO_VENCIMENTO, NS.DESCONTO_VALOR, NS.SEQUENCIAL_ROMANEIO, NVL(NS.VALOR_IPI, 0) VALOR_IPI,\n"
               "       DECODE(NS.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE, NS.SEQUENCIAL_LANCAMENTO, NVL(NS.PESO_BRUTO, 0) PESO_BRUTO,\n"
               "       NVL(NS.PESO_LIQUIDO, 0) PESO_LIQUIDO, NS.PLACA_VEICULO,\n"
               "       C.CODIGO_CLIENTE, C.SEQUENCIAL_MODELO_ROTULO, C.SEQUENCIAL_REGIAO_VENDA, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       TO_CHAR(C.CODIGO_CLIENTE) || '- ' || C.RAZAO_SOCIAL NOME_CLIENTE, C.NOME_FANTAZIA, C.E_MAIL, C.FAX FAX_CLIENTE,\n"
               "       C.CEP_COBRANCA, C.CIDADE_COBRANCA, C.CAIXA_POSTAL, C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA ENDERECO_COBRANCA,\n"
               "       C.BAIRRO_COBRANCA, C.UF_COBRANCA, C.E_MAIL_COBRANCA, C.FONE_COBRANCA, C.FAX_COBRANCA, C.CAIXA_POSTAL_COBRANCA,\n"
               "       C.TIPO_PESSOA, C.CGC_MATRIZ, C.CODIGO_CONTA_CONTABIL, C.SUFRAMA, C.LIMITE_CREDITO, C.PONTO_REFERENCIA,\n"
               "       DECODE(C.UF, 'EX', NULL, C.FONE) FONE_CLIENTE,\n"
               "       DECODE(P.ID_PROPRIEDADE_RURAL, NULL, C.ENDERECO || ' ' || C.NUMERO, P.ENDERECO) ENDERECO_CLIENTE,\n"
               "       DECODE(P.ID_PROPRIEDADE_RURAL, NULL, C.BAIRRO, NVL(P.BAIRRO, '.')) BAIRRO_CLIENTE,\n"
               "       DECODE(P.ID_PROPRIEDADE_RURAL, NULL, C.CIDADE, NVL(P.CIDADE, '.')) CIDADE_CLIENTE,\n"
               "       DECODE(P.ID_PROPRIEDADE_RURAL, NULL, DECODE(C.UF, 'EX', NULL, C.INSCRICAO_ESTADUAL),\n"
               "              NVL(P.INSCRICAO_ESTADUAL, P.INSCRICAO_PRODUTOR)) INSCRICAO_ESTADUAL_CLIENTE,\n"
               "       DECODE(P.ID_PROPRIEDADE_RURAL, NULL, DECODE(C.UF, 'EX', NULL, C.CEP), P.CEP) CEP_CLIENTE,\n"
               "       DECODE(P.ID_PROPRIEDADE_RURAL, NULL, DECODE(C.UF, 'EX', NULL, C.UF), NVL(P.UF, '.')) UF_CLIENTE,\n"
               "       DECODE(C.UF, 'EX', NULL, NVL(P.CNPJ, C.CGC)) CGC_CLIENTE,\n"
               "       TC.DESCRICAO RAMO_ATIVIDADE, T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
               "       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,\n"
               "       T.CEP CEP_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
               "       T.TELEFONE FONE_TRANSPORTADORA, T.FAX FAX_TRANSPORTADORA, CP.DESCRICAO DESCRICAO_CATEGORIA,\n"
               "       NOVRA_VEN.CODIGO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
               "       NOVRA_VEN.DESCRICAO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
               "       NOVRA_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS, NOVRA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
               "       NOVRA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
               "       NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,\n"
               "       NOVRA_FIS.VALOR_IPI(NS.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI%2\n"
               "  FROM NOVRA_MAT.NOTA_SAIDA NS\n%3"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
               "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
               "  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = :propriedade\n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
               " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA")
        .arg(f.tag, colunasComplementares(f), juncoesComplementares(f));
}

// Declared here because executa() uses it before its definition, which stands in a later block of
// the same unnamed namespace.
QString sqlNotasClienteProprio(const FormularioAvulso &f);
// The default argument belongs to this declaration and cannot be repeated at the definition. Its
// value is the parameter name that observacoesGrupo() and the Lodrinha item list bind; a caller
// that embeds the text in a query with another key name passes that name instead.
QString sqlObservacoesGrupo(const QString &tag, const QString &parametro = QStringLiteral("sequencial_nota"));

// Which of the note's titles and in which order (see `Impressao::abreTitulos`).
struct ConsultaTitulos {
    // Filled by position at several calls, so the order of the fields is part of the interface:
    // {true, false, true, ...} means the configured due date, titles of every kind, ordered by the
    // date's text. With all defaults it is the configured date, registered kinds and date order.
    bool vencimentoConfigurado = true, soComEspecie = true, ordemPorTexto = false;
    QString desempate = QStringLiteral("T.NUMERO_TITULO");
};
// The titles by their own due date, every kind.
const ConsultaTitulos kTitulosProprios{false, false, false, QStringLiteral("T.NUMERO_TITULO")};

// The carried lines' texts of an item family.
struct RotulosTransporte {
    QString transportar, deTransporte;
};
// The blanks at the end are part of the printed labels and differ between the three families, so
// they are not to be trimmed or merged into one text.
const RotulosTransporte kRotulosBlocos{QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("DE TRANSPORTE ..... ")};
const RotulosTransporte kRotulosLista{QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("DE TRANSPORTE .....  ")};
const RotulosTransporte kRotulosCorpo{QStringLiteral("A TRANSPORTAR....           "), QStringLiteral("DE TRANSPORTE....           ")};

// The run's carried lines of an item family: "A TRANSPORTAR" and the total at `colTransportar`,
// "DE TRANSPORTE" and the total at `colDeTransporte`.
LinhasTransporte transporteAvulso(const RotulosTransporte &r, int colTransportar, int colDeTransporte)
{
    // Sets the labels, columns and number masks alone. The fills of a continuing page and the
    // switches on when an amount is brought forward are added by the caller to the returned value.
    LinhasTransporte t;
    t.aTransportar = {colTransportar, r.transportar, QStringLiteral("##,###,##0.00")};
    t.deTransporte = {colDeTransporte, r.deTransporte, kMoeda};
    return t;
}

// One run over the selected notes; nothing survives from one run to the next except the queries
// left with the caller's owner object. `L` is the form of the note in hand and changes from note
// to note, and each item family resets the counters it uses before its first line.
class Impressao {
public:
    // The form is copied into `L`, so a note can adapt it (a plant's form, columns for the IPI, a
    // hook's changes) without touching the caller's description.
    Impressao(QObject *dono, TRDprint *p, const FormularioAvulso &f) : D(dono), P(p), L(f) {}
    void executa();

private:
    struct Pendente {
        // Plain copies of the note's fields, because the write-back happens after the query has
        // moved on to other notes or to its end.
        double sequencial, empresa, numero;
        QString uf;
        bool soMarca = false;  // not numbered: its printed state alone
    };

    QObject *D;
    QObject proprio;  // owns the run's queries when the caller gives no owner
    TRDprint *P;
    FormularioAvulso L;
    TQuery *Q = nullptr;
    // The number printed on the note in hand, settled by numeroDaNota() before the header; the
    // renumbered titles and the write-back use this same value.
    double numero = 0;
    std::vector<Pendente> pendentes;  // composed notes of the open job, written once it was sent

    // Products and services state.
    int linha = 0, linhaServ = 0, prodPag = 0, servPag = 0, orcamento = 0, servicosRestantes = 0;
    // Sums from the note's first page on, not per page: they are the amounts carried at the foot
    // of a page and brought forward on the next. `irrf` likewise grows over all services of the
    // note.
    double transpProd = 0, transpServ = 0, irrf = 0;
    LinhasTransporte servicosTransporte;
    // What is left of the current service's description. While it holds text the services query
    // stays on its row, and the next pass goes on with the text instead of starting a service.
    QString textoPendente;
    // Set once the current service's tax is in `irrf`, so that a service printed in several
    // passes, perhaps over two pages, is added a single time.
    bool irrfSomado = false;
    bool continua = false;
    bool temServicos = false;
    // Borrowed from the run's owner object, not owned here. They stay good as long as no other
    // step opens a query of the same name, since consulta() hands out the same object again.
    TQuery *prod = nullptr, *serv = nullptr, *itensCorpo = nullptr;
    // One item list state.
    int linhasPag = 0, contagem = 0, paginasPrevistas = 0, linhaTransportada = 0, linhasCorpo = 0;
    // The amount the page break carries. Where a description may turn the page, the item's value
    // is added before the further pieces print, so the carried figure includes the item already
    // begun.
    double totalItens = 0;
    int descontoTransporte = 0;  // union list: a page after a brought-forward line holds one line less

    TField *n(const QString &c) const { return Q->FieldByName(c); }
    NotaAvulsaAberta aberta() { return {Q, P, linha, L, numero, parametros}; }
    QString s(const QString &c) const { return n(c)->AsString(); }
    double d(const QString &c) const { return n(c)->AsFloat(); }
    void imp(Pos p, const QString &t)
    {
        // A line of 0 marks a field the form does not have. Callers can therefore pass every
        // position of the form description unchecked.
        if (p.linha)
            P->Imp(p.linha, p.coluna, t);
    }
    // A text at `coluna` of the current line (0: the form has no such column).
    void em(int coluna, const QString &t)
    {
        if (coluna)
            P->Imp(linha, coluna, t);
    }
    void impF(Pos p, const QString &t, const std::optional<TFonte> &f)
    {
        if (!p.linha)
            return;
        // Without a font the text goes through Imp(), which names none, rather than through ImpF()
        // with some default.
        if (f)
            P->ImpF(p.linha, p.coluna, t, *f);
        else
            P->Imp(p.linha, p.coluna, t);
    }
    // A text in pieces of `largura`, at most `pecas`, one a line from `inicio` (none when the form
    // has no such field); returns how many lines they took.
    int pedacos(Pos inicio, const QString &t, int pecas, int largura, const std::optional<TFonte> &f = std::nullopt)
    {
        // Stops at the first empty piece or at the limit. A text of 100 characters in pieces of
        // 45, at most 4, fills three lines with 45, 45 and 10 characters and returns 3, which
        // callers add to their current line. What exceeds `pecas` times `largura` is left out.
        int i = 0;
        for (; i < pecas && !t.mid(i * largura, largura).isEmpty(); ++i)
            impF(Pos{inicio.linha + i, inicio.coluna}, t.mid(i * largura, largura), f);
        return inicio.linha ? i : 0;
    }

    TQuery *consulta(const QString &nome, const QString &sql);
    // The note's query `sql` (on the run's query `nome`, or one of its own), its key bound to `chave`, opened.
    TQuery *abreDaNota(const QString &nome, const QString &sql, const QString &chave);
    std::unique_ptr<TQuery> consultaDaNota(const QString &sql, const QString &chave);
    bool confirma();
    void nota();
    void paginas(bool grava);
    double numeroDaNota(bool &grava, TrabalhoNumerado *trabalho = nullptr);
    void imprimeNumero(Pos p) { imprimeNumero(p, L.impressaoNumero); }
    void imprimeNumero(Pos p, ImpressaoNumero estilo);
    void cabecalho(bool continuacao = false);
    // The nature of operation (with its code "-" before it when the form says so) and the
    // operation's code (5102 as 5.102 when it says so), as the header prints them.
    QString naturezaDaNota() const
    {
        const QString descricao = s(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"));
        return L.naturezaComCodigo ? s(QStringLiteral("CODIGO_NATUREZA_OPERACAO")) + QLatin1Char('-') + descricao : descricao;
    }
    QString operacaoDaNota() const
    {
        // The field is trimmed only for the dotted form: the first character, a dot, then up to 15
        // more. Without the switch the field prints as it was read.
        const QString op = s(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
        const QString cfop = op.trimmed();
        return L.operacaoComPonto ? cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15) : op;
    }
    void titulos();
    void tituloUnico();
    void itemLodrinha(TQuery *it);
    void produtosServicos();
    void produto();
    void verificaPagina(bool esperando);
    bool passeServico();
    void irrfServico(int coluna, bool comTaxa);
    void continuacao();
    void observacoesCorpo();
    void totaisServicos();
    void lista();
    void extensoTitulos();
    std::unique_ptr<TQuery> abreTitulos(const ConsultaTitulos &c = {});
    // Each distinct ICMS-group observation of the note's items in its order (`condicao`: one more
    // condition on the items' groups).
    void observacoesGrupo(const std::function<void(const QString &)> &cada, const QString &condicao = QString());
    void corpo();
    void colocaLinha();
    void titulosCorridos();
    void uniao();
    void abreLinhaUniao();
    void observacoesGrupoUniao();
    void adicionaisUniao();
    void inspecao();
    void adicionaisCorrentes();
    void pe(TQuery *itens);
    void avancaLinhaItem();
    // A further description piece of the one item list: counted on its page and in the list's
    // lines, on the next item line.
    void pecaDaLista()
    {
        ++linhasPag;
        ++contagem;
        avancaLinhaItem();
    }
    // An item's description without accents on one line in pieces: its first `primeiro`
    // characters on the current line, then at most `seguintes` pieces of `largura`, each after
    // `proxima` moved to its line (turning the page when it is full).
    void descricaoEmPecas(TField *descricao, int primeiro, int largura, int seguintes, const std::function<void(const QString &)> &imprime,
                          const std::function<void()> &proxima);
    void iniciaLista(TQuery *it, bool comObservacoes);
    void observacaoDaLista(TField *observacao, int coluna);
    // The run's page break of the note's item family, set when the family starts.
    std::unique_ptr<QuebraDeFolha> folha;
    void novaFolha(const LinhasTransporte &t, std::function<void()> rodape, std::function<void()> cabecalho);
    void folhaLista();
    std::vector<TextoFolha> mascarasDaLista() const;
    void blocosInferiores();
    void resumo();
    void legenda();
    void gravaPendentes();
    void titulosPares();
    void listaItens();
    void blocosListaItens();

    // The job's numbers per company, read without the lock for a preview (`primeiros`: the first
    // one a company was handed), else taken under it, held to the write-back.
    std::unique_ptr<NumeracaoDasNotas> numeros;
    // One entry per company, kept from the company's first note in the job, because that is the
    // number conferePrevia() compares with the counter before the print is sent.
    std::map<double, double> primeiros;
    std::unique_ptr<UnidadeTrabalho> unidadePrevia;  // the lock taken before the preview sent, to the write-back
    double numeroDaPrevia(bool &grava);
    double numeroDoTrabalho();
    // Conjugated form state.
    int prodLinha = 0, servLinha = 0, itensPag = 0, estimativa = 0;
    double transporte = 0, totalProdutos = 0, totalServicos = 0;
    // Stays set from the first brought-forward line to the end of the note, so each later page of
    // the note counts one line less for its items.
    bool transportado = false;
    void conjugado();
    // The note's titles by due date in the form's slots, the value right-aligned to `largura`.
    void titulosEmSlots(const std::vector<Titulo> &caixas, int largura, bool renumera);
    bool quebraConjugado(bool forca = false, bool linhaPendente = false);
    // A text printed at `p` printed again without its accents, up to the next of `campos` on its
    // line, which printed over the rest of it.
    void semAcentos(Pos p, const QString &texto, const std::vector<Pos> &campos);
    void cabecalhoDeContinuacao(Pos numeroFolha, int corte, bool semAcentos, bool naturezaSemAcentos);
    void conferePrevia();
    // The company's parameters of the note.
    ParametrosEmpresaAvulsa parametros;  // of the note's company
    void parametrosDaEmpresa();
    void itemPorColunas(TQuery *it);
    void fechamento();
    // Continued item list state.
    bool marcaSemNumero = false, lote = false;
    void continuado();
    bool quebraContinuado(bool linhaPendente);
    void cabecalhoContinuado();
    void cabecalhoSemAcentos(Pos hora);
    void rodapeContinuado();
    QString enderecoContinuado() const;
    // Products and services blocks in the form's own columns.
    QString primeiroTipo;              // "P" a note with products, "S" one with services only
    bool emContinuacao = false;        // the header being printed is a continuation page's
    void abreItensBlocos();
    void produtoBlocos();
    bool passeBlocos();
    void aposServicosBlocos();
    void continuacaoBlocos();
    void cabecalhoBlocos(bool continuacao);
    void titulosBlocos();
    void observacoesBlocos();
    void areaAdicionalBlocos();
    void lowerBlocos();
    void peBlocos(bool continuacao);
    void imprimeObservacaoCorpoBlocos(int &l);
};

// A query is looked up by object name among the owner's direct children and made on the first
// call, so all notes of a run, and later runs with the same owner, share it. Two steps that need
// rows at the same time must use different names: asking for a name again closes whatever is open
// under it.
TQuery *Impressao::consulta(const QString &nome, const QString &sql)
{
    QObject *dono = D ? D : &proprio;
    TQuery *q = dono->findChild<TQuery *>(nome, Qt::FindDirectChildrenOnly);
    if (!q)
        q = NovaQuery(dono, nome, sql);
    // Closed before its text changes, since the object may still be open from the previous note.
    q->Close();
    q->SQL.SetText(sql);
    return q;
}

TQuery *Impressao::abreDaNota(const QString &nome, const QString &sql, const QString &chave)
{
    // The key comes from the row `Q` stands on, so this is called while the note being printed is
    // the current one.
    TQuery *q = consulta(nome, sql);
    q->ParamByName(chave)->SetAsFloat(d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    q->Open();
    return q;
}

std::unique_ptr<TQuery> Impressao::consultaDaNota(const QString &sql, const QString &chave)
{
    // A query of its own, freed with the returned pointer. It can stay open next to any named one,
    // which suits short lookups inside the loop of another result.
    auto q = NovaConsulta(sql);
    q->ParamByName(chave)->SetAsFloat(d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    q->Open();
    return q;
}

bool Impressao::confirma()
{
    // The host's dialog is asked only for the two modes that name it; the printer setup of the
    // other mode is asked when the job opens. A dialog that is refused ends the run before a job
    // exists.
    if (L.confirmacao != Confirmacao::Dialogo && L.confirmacao != Confirmacao::Ambos)
        return true;
    // Without the host's screen there is no dialog to confirm: nothing is printed.
    return F_Nota_Avulsa && F_Nota_Avulsa->PrintDialog1 && F_Nota_Avulsa->PrintDialog1->Execute();
}

void Impressao::executa()
{
    // Asked before the query is opened, a refusal here leaves nothing to close. Forms without this
    // switch are asked further down, once it is known which form the job runs as.
    if (L.dialogoAntesDasNotas && !confirma())
        return;
    Q = consulta(QStringLiteral("Q_Nota_Avulsa"), L.lodrinha ? sqlNotasLodrinha(L) : sqlNotas(L));
    // The property chosen on the host screen, read once for the run; none without the screen.
    if (L.lodrinha)
        Q->ParamByName(QStringLiteral("propriedade"))->SetAsFloat(F_Nota_Avulsa ? F_Nota_Avulsa->id_propriedade_rural : 0);
    // Replaces the text chosen above, so it has to come before Open().
    if (L.notasClienteProprio)
        Q->SQL.SetText(sqlNotasClienteProprio(L));
    Q->Open();
    // `L` is overwritten for each note below; `base` keeps the customer's form to start each note
    // from.
    const FormularioAvulso base = L;
    // A selection whose notes all go to one plant's form runs as that form (its dialog, its page,
    // its preview); any other opens the job as the customer's own form.
    if (base.planta) {
        // Walks the selection once. Notes of companies 1, 1 and 2 whose plant forms all have the
        // same tag make that form the job's; one note without a plant form, or with another tag,
        // leaves the customer's form in charge. An empty selection does the same. The walk moves
        // the query, so the print loop begins with First() again.
        std::optional<FormularioAvulso> unica;
        bool todas = !Q->IsEmpty();
        for (Q->First(); todas && !Q->Eof(); Q->Next()) {
            FormularioAvulso destino;
            if (!base.planta(int(d(QStringLiteral("CODIGO_EMPRESA"))), destino) || (unica && unica->tag != destino.tag))
                todas = false;
            else if (!unica)
                unica = destino;
        }
        if (todas && unica)
            L = *unica;
    }
    // The form that opens a shared job and decides on its numbering. It is kept apart because `L`
    // changes with each note while the job goes on.
    const FormularioAvulso abertura = L;
    // The question comes after the choice of the plant's form, whose confirmation mode may differ
    // from the customer's. The query is already open here, hence the Close() on refusal.
    if (!L.dialogoAntesDasNotas && !confirma()) {
        Q->Close();
        return;
    }
    const TWaitCursor espera;
    // A previewed job that numbers checks its numbers under the lock just before it is sent.
    AntesDeEnviarDoTrabalho antes(P);
    // The check is only hung on the sending: it runs when the preview is sent, not while the pages
    // are composed, so the numbering lock is not held while somebody reads the preview.
    if (abertura.numeroNaPrevia)
        antes.confere([this] { conferePrevia(); });
    auto abre = [this, &abertura] {
        // A job of the run takes the opening form's page; a job of one note, its own form's.
        const FormularioAvulso &f = L.trabalhoPorNota ? L : abertura;
        PreparaPagina(P, PaginaTexto{f.linhas, f.colunas, f.lpp, f.pitch, f.spooler, f.preview});
        // A job that was not opened leaves through Abort() and so through the catch below, which
        // clears the state of the run.
        if (!AbreTrabalho(P, f.confirmacao == Confirmacao::Setup || f.confirmacao == Confirmacao::Ambos))
            Abort();
    };
    try {
        bool primeira = true;
        for (Q->First(); !Q->Eof(); Q->Next()) {
            // Each note goes on the form of its own company.
            L = base;
            // The plant's answer goes into a form of its own and is taken over only when the call
            // returns true, so a company without a plant form prints on `base` unchanged.
            FormularioAvulso planta;
            if (base.planta && base.planta(int(d(QStringLiteral("CODIGO_EMPRESA"))), planta))
                L = planta;
            // Forms with a job per note open one each time; the others open one at the first note
            // and start a new page for each further note.
            if (L.trabalhoPorNota || primeira)
                abre();
            else
                P->Novapagina();
            primeira = false;
            nota();
        }
        // With no note selected the job is opened all the same, and closed right below.
        if (primeira)
            abre();
        // Jobs of a single note were delivered inside nota(); a job still open here is the shared
        // one. It is closed before the write-back because the notes are stored only if the job was
        // sent.
        if (P->Aberto()) {
            P->Fechar();
            gravaPendentes();
        }
        // The numbers taken in the job are stored with its notes: the unit of work ends with them.
        if (numeros && abertura.numeroNoTrabalho)
            numeros->trabalho().confirma();
        // The lock taken by conferePrevia() is given up here, after the notes are stored.
        // Releasing it earlier would let another station take the same numbers between the print
        // and the write-back.
        if (unidadePrevia) {
            unidadePrevia->confirma();
            unidadePrevia.reset();
        }
    } catch (...) {
        // Nothing of a failed run may be stored: the job is dropped, the waiting notes are
        // forgotten and both holders of the numbering are released without being confirmed. The
        // exception then goes on to the caller.
        P->Descartar();
        pendentes.clear();
        unidadePrevia.reset();
        numeros.reset();
        Q->Close();
        throw;
    }
    Q->Close();
}

// The job's notes written back together once it reached the printer (a document closed in its
// preview without printing marks nothing), inside whatever the host has open.
void Impressao::gravaPendentes()
{
    if (!pendentes.empty())
        GravaSeEnviado(P, Q->database(), QStringLiteral("NOTA_AVULSA_TRABALHO"), [this] {
            // The setting is read once for the whole job, and only for forms that merely mark
            // their notes.
            const bool serie = L.marcaSimples && ControlaFormulario();
            // Three ways to store a note: the printed state with or without the series, the
            // printed state alone, or the full write-back with number, state, titles and counter.
            // `L` is still the form of the note composed last, and its tag and switches apply to
            // all notes of the job.
            for (const Pendente &p : pendentes) {
                if (L.marcaSimples)
                    MarcaNotaAvulsaComSerie(L.tag, p.sequencial, serie);
                else if (p.soMarca)
                    MarcaNotaAvulsaImpressa(L.tag, p.sequencial);
                else
                    GravaNotaAvulsaImpressa(L.tag, p.sequencial, p.empresa, p.numero, p.uf, !L.blocos || L.blocos->gravaContador);
            }
        });
    // Emptied whether or not anything was written, so notes of a preview that was closed without
    // printing do not reach the next job.
    pendentes.clear();
}

// The note's number: allocated when the form numbers and the note is not yet printed, else its
// own; `grava` goes false for a note that the form neither numbers nor writes back. A note with a
// job of its own (`trabalho`) takes it through the job's numbering.
double Impressao::numeroDaNota(bool &grava, TrabalhoNumerado *trabalho)
{
    // Reset first, since it would otherwise still hold the answer of the note before.
    marcaSemNumero = false;
    // The order of the tests matters: each of these first three cases returns before the general
    // allocation below, and all of them need `grava`, so a note that is not to be stored falls
    // through to its own number.
    if (L.numeroComControle && grava && ControlaFormulario()) {
        marcaSemNumero = true;
        return d(QStringLiteral("NOTA_SAIDA"));
    }
    if (L.numeroNaPrevia && grava)
        return numeroDaPrevia(grava);
    if (L.numeroNoTrabalho && grava)
        return numeroDoTrabalho();
    const double empresa = d(QStringLiteral("CODIGO_EMPRESA"));
    if (L.numeroNota == NumeroNota::Alocado && grava) {
        // A number is allocated only while ControlaFormulario() says no. Inside a job of the
        // note's own the allocation is handed over as a function, so that the job decides when to
        // call it and with which lock; without such a job it is called at once, under the lock.
        if (!ControlaFormulario()) {
            auto toma = [this, empresa](bool trava) { return NumeroFormulario(L.tag, empresa, trava, L.pulaMilhao); };
            return trabalho ? trabalho->numera(true, true, toma, 0, empresa) : toma(true);
        }
        // With form control on, the note keeps the number it has, and the form's switch says
        // whether it is still stored.
        grava = L.gravaSemNumeracao;
    }
    const double proprio = d(QStringLiteral("NOTA_SAIDA"));
    // RecusaNotaSemNumero() leaves through Abort(), so for a form with this switch no page is
    // composed for a note numbered 0.
    if (L.recusaNumeroZero && proprio == 0)
        RecusaNotaSemNumero(d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
    return trabalho ? trabalho->numera(grava, false, nullptr, proprio, empresa) : proprio;
}

void Impressao::nota()
{
    // 'I' is the state the write-back sets. A note that already has it is a reprint: it shows its
    // own number and is not stored again, unless the form only marks its notes, where marking
    // twice changes nothing.
    bool grava = s(QStringLiteral("SITUACAO")) != QLatin1String("I");
    if (L.marcaSimples)
        grava = true;
    // The break object of the note before holds that note's callbacks and carried state, so it
    // must not serve this one; each item family that breaks pages builds its own.
    folha.reset();
    // Read before the hook below, which receives these parameters through aberta() and may change
    // the form by them. The changes stay with this note, as `L` is set again from the base form
    // for the next.
    parametrosDaEmpresa();
    if (L.passos.formaDaNota)
        L.passos.formaDaNota(aberta(), L);
    // The button is left alone for forms that keep the component's setting. Otherwise it is set
    // for each note: inactive only for a form that asks for it and only while previewing, active
    // in the other cases.
    if (L.blocos && L.blocos->botao != BlocosAvulsos::Botao::Componente)
        P->OpcoesPreview.BotaoImprimir = L.blocos->botao == BlocosAvulsos::Botao::InativoNaPrevia && P->OpcoesPreview.Preview ? TBotaoImprimir::Inativo
                                                                                                                            : TBotaoImprimir::Ativo;
    if (!L.trabalhoPorNota) {
        numero = numeroDaNota(grava);
        paginas(grava);
        return;
    }
    // A job of its own: the number, the pages and the write-back are one unit of work, the lock
    // taken with the number held until the note is stored and any failure giving both back; a
    // preview holds neither while it waits, its number taken when it sends.
    TrabalhoNumerado trabalho(P, Q->database(), QStringLiteral("NOTA_AVULSA_IMPRESSAO"), QStringLiteral("a nota"));
    numero = numeroDaNota(grava, &trabalho);
    // `grava` is captured by reference because numeroDaNota() may have turned it off just above.
    EntregaTrabalho(P, [this, &grava] {
        paginas(grava);
        return true;
    });
    trabalho.conclui([this] { gravaPendentes(); });
    pendentes.clear();
}

// The note's pages on the open job; the note is kept for the write-back when `grava`.
void Impressao::paginas(bool grava)
{
    // The order of the steps is fixed. The header comes first because later steps print over parts
    // of it, the items set `linha`, and the lower blocks read it. The families exclude one
    // another, and the branches after the lower blocks repeat the same test, so a new family needs
    // its place in both chains.
    cabecalho();
    tituloUnico();
    if (L.itens == Itens::ProdutosServicos) {
        titulos();
        produtosServicos();
        observacoesCorpo();
        totaisServicos();
    } else if (L.itens == Itens::Corpo) {
        titulos();
        extensoTitulos();
        titulosCorridos();
        corpo();
    } else if (L.itens == Itens::Uniao) {
        uniao();
        observacoesGrupoUniao();
    } else if (L.listaItens) {
        titulosPares();
        listaItens();
    } else if (L.itens == Itens::Conjugado) {
        conjugado();
    } else {
        lista();
    }
    blocosInferiores();
    if (L.itens == Itens::ProdutosServicos) {
        resumo();
        legenda();
    } else if (L.itens == Itens::Corpo) {
        inspecao();
        // Both steps work from `linha`: the summary moves it to its last row and the additional
        // data prints below whatever it finds, so the switch decides which of them stands above
        // the other.
        if (!L.adicionaisAposResumo)
            adicionaisCorrentes();
        resumo();
        if (L.adicionaisAposResumo)
            adicionaisCorrentes();
        legenda();
        pe(itensCorpo);
    } else if (L.itens == Itens::Uniao) {
        resumo();
        adicionaisUniao();
        legenda();
        pe(nullptr);
    }
    if (L.listaItens)
        blocosListaItens();
    if (L.blocos)
        lowerBlocos();
    fechamento();
    // A previewed report of these forms writes nothing back, whatever is printed from the preview.
    if (L.blocos && L.blocos->gravaSoSemPrevia && P->OpcoesPreview.Preview)
        grava = false;
    // The state travels along only for forms that store it. For the others the text is empty,
    // which GravaNotaAvulsaImpressa() takes as no state to write.
    if (grava)
        pendentes.push_back({d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")), d(QStringLiteral("CODIGO_EMPRESA")), numero,
                             L.lodrinha || L.gravaUf ? s(QStringLiteral("UF_CLIENTE")) : QString()});
    // back() is the note queued just above; the test on `grava` keeps the flag from landing on an
    // earlier note.
    if (grava && marcaSemNumero)
        pendentes.back().soMarca = true;
}

void Impressao::imprimeNumero(Pos p, ImpressaoNumero estilo)
{
    if (!p.linha)
        return;
    // The mask pads to six digits and cuts nothing: 123 gives 000123, while 1234567 stays seven
    // digits long. The two styles that cut to the last six digits work on the plain number instead
    // and give 234567.
    const QString mascara = FormatFloat(QStringLiteral("000000"), numero);
    switch (estilo) {
    case ImpressaoNumero::Expandido:
        P->ImpF(p.linha, p.coluna, mascara, TFonte::expandido);
        break;
    // Up to six digits print padded in the normal font; a longer number prints its last six
    // without naming a font.
    case ImpressaoNumero::SeisUltimos: {
        const QString texto = QString::number(qint64(numero));
        if (texto.size() > 6)
            P->Imp(p.linha, p.coluna, texto.right(6));
        else
            P->ImpF(p.linha, p.coluna, mascara, TFonte::normal);
        break;
    }
    case ImpressaoNumero::Mascara:
        P->Imp(p.linha, p.coluna, mascara);
        break;
    case ImpressaoNumero::Comp12:
        P->ImpF(p.linha, p.coluna, mascara, TFonte::comp12);
        break;
    case ImpressaoNumero::NegritoComp12:
        P->ImpF(p.linha, p.coluna, mascara, {TFonte::negrito, TFonte::comp12});
        break;
    // Unlike the style with the mask, a short number keeps its length here: 123 prints as 123.
    case ImpressaoNumero::Decimal: {
        const QString texto = QString::number(qint64(numero));
        P->Imp(p.linha, p.coluna, texto.size() > 6 ? texto.right(6) : texto);
        break;
    }
    }
}

void Impressao::cabecalho(bool continuacao)
{
    // One font serves the whole header; the mark and the nature of operation may have their own,
    // which then takes its place.
    const std::optional<TFonte> &f = L.fonteCabecalho;
    impF(L.marca, L.textoMarca, L.fonteMarca ? L.fonteMarca : f);
    imprimeNumero(L.numero);
    const QString natureza = naturezaDaNota();
    impF(L.natureza, natureza.left(L.corteNatureza), L.fonteNatureza ? L.fonteNatureza : f);
    if (continuacao && L.corteNaturezaContinuacao)
        impF(L.natureza, natureza.left(L.corteNaturezaContinuacao), L.fonteNatureza ? L.fonteNatureza : f);
    // The second copy of the number may have a style of its own; without one it follows the
    // header's.
    imprimeNumero(L.numeroPe, L.impressaoNumeroPe.value_or(L.impressaoNumero));
    impF(L.operacao, operacaoDaNota(), f);
    const QString tipo = s(QStringLiteral("TIPO_PESSOA"));
    // For clients of kind "E", on forms that ask for it, the document prints as a row of zeros in
    // the company mask and the registration as ISENTO.
    const bool isento = L.estrangeiroIsento && tipo == QLatin1String("E");
    impF(L.nome, s(QStringLiteral("NOME_CLIENTE")), f);
    impF(L.documento,
         isento                  ? QStringLiteral("00.000.000/0000-00")
         : L.documentoSemMascara ? s(QStringLiteral("CGC_CLIENTE"))
                                 : documento(tipo, s(QStringLiteral("CGC_CLIENTE"))),
         f);
    impF(L.emissao, data(n(QStringLiteral("DATA_EMISSAO"))), f);
    impF(L.endereco, s(QStringLiteral("ENDERECO_CLIENTE")), f);
    impF(L.bairro, s(QStringLiteral("BAIRRO_CLIENTE")), f);
    if (L.bairroPrimeira.linha)
        impF(continuacao ? L.bairroContinuacao : L.bairroPrimeira, s(QStringLiteral("BAIRRO_CLIENTE")), f);
    if (L.horaEstacao.linha)
        P->Imp(L.horaEstacao.linha, L.horaEstacao.coluna, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    const QString cep = s(QStringLiteral("CEP_CLIENTE"));
    // With the switch a continuation page splits the code after five digits, 12345678 as
    // 12345-678. The first page prints it as read.
    impF(L.cep, continuacao && L.cepHifenContinuacao ? cep.left(5) + QLatin1Char('-') + cep.mid(5, 3) : cep, f);
    impF(L.saida, data(n(QStringLiteral("DATA_SAIDA"))), f);
    // The time has three sources, tried in this order: the exit date's own time, the time the note
    // query delivered with the company's data, and the server's clock cut to its first five
    // characters. In the first case midnight counts as a date without a time and prints nothing.
    if (L.horaSaida.linha && L.horaDaSaida) {
        // The exit date's text goes on with its time only when it holds one.
        TField *saida = n(QStringLiteral("DATA_SAIDA"));
        const QTime hora = saida->IsNull() ? QTime(0, 0) : saida->AsDateTime().time();
        if (hora != QTime(0, 0))
            P->Imp(L.horaSaida.linha, L.horaSaida.coluna, QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss")));
    } else if (L.horaSaida.linha && L.dadosEmpresa)
        P->Imp(L.horaSaida.linha, L.horaSaida.coluna, s(QStringLiteral("HORA_SAIDA")));
    else if (L.horaSaida.linha)
        P->Imp(L.horaSaida.linha, L.horaSaida.coluna, sys::formatDateTime(sys::formatSettings().LongTimeFormat, DataHoraServidor()).left(5));
    impF(L.cidade, s(QStringLiteral("CIDADE_CLIENTE")), f);
    impF(L.fone, s(QStringLiteral("FONE_CLIENTE")), f);
    impF(L.uf, s(QStringLiteral("UF_CLIENTE")), f);
    QString inscricao = isento ? QStringLiteral("ISENTO") : s(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE"));
    // The database formats the registration by kind of person and state. It starts from the
    // client's field again, so its result replaces the text chosen above.
    if (L.inscricaoFormatada) {
        auto ie = NovaConsulta(QStringLiteral("Select /*PRG#%1*/ novra.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL ")
                                   .arg(L.tag));
        ie->ParamByName(QStringLiteral("inscricao"))->SetAsString(s(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")));
        ie->ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(tipo);
        ie->ParamByName(QStringLiteral("uf"))->SetAsString(s(QStringLiteral("UF_CLIENTE")));
        ie->Open();
        inscricao = ie->FieldByName(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE"))->AsString();
    }
    // The form's hook sees the text as it stands after the steps above and has the last word on
    // it.
    if (L.passos.inscricao)
        inscricao = L.passos.inscricao(aberta(), inscricao);
    impF(L.inscricao, inscricao, f);
    // Runs last because it prints the fields with fonts and cuts of their own, and needs to know
    // whether this is a continuation page.
    if (L.blocos)
        cabecalhoBlocos(continuacao);
}

// The note's titles. The due date as the configuration prints it (original or current) or the
// title's own, also as its text (VENCIMENTO); only titles of a registered kind, when asked; in
// the order of the due date, or of its text, and then of `desempate`.
std::unique_ptr<TQuery> Impressao::abreTitulos(const ConsultaTitulos &c)
{
    const QString vencimento = c.vencimentoConfigurado
                                   ? QStringLiteral("DECODE(CFG.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO)")
                                   : QStringLiteral("T.DATA_VENCIMENTO");
    // The same expression feeds the date column and its text, so both show the same due date
    // whichever of the two dates the configuration picks.
    const QString texto = QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(vencimento);
    QString sql = QStringLiteral("SELECT /*PRG#%1*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR, %2 DATA_VENCIMENTO, %3 VENCIMENTO\n"
                                 "  FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                 "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n")
                      .arg(L.tag, vencimento, texto);
    // An inner join used as a filter: titles without a matching kind drop out. No column is read
    // from it.
    if (c.soComEspecie)
        sql += QStringLiteral("  JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n");
    if (c.vencimentoConfigurado)
        sql += QStringLiteral("  JOIN NOVRA.CONFIG_NOVRA CFG ON 1 = 1\n");
    // By date the order follows the title's current due date even when the original one is
    // printed. By text the day counts first, so the 2nd of March stands before the 10th of
    // January. `desempate` settles equal dates.
    sql += QStringLiteral(" WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n ORDER BY %1, %2")
               .arg(c.ordemPorTexto ? texto : QStringLiteral("T.DATA_VENCIMENTO"), c.desempate);
    return consultaDaNota(sql, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
}

// The note's items (parameter `parametro`) through their ICMS group of the note's category and
// destination: `selecao` from the rows of `juncao` that meet `condicao`.
QString sqlGrupoIcms(const QString &selecao, const QString &juncao, const QString &condicao, const QString &parametro)
{
    // An item finds its group through four keys at once: the product's group, the note's category,
    // the region of the client's state and the item's tax situation. All joins are inner, so an
    // item that fails one of them contributes nothing. Since the text ends inside its WHERE
    // clause, callers can add further conditions, an order or both behind it.
    return QStringLiteral("%1\n"
                          "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                          "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                          "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                          "  JOIN NOVRA_MAT.ESTADO E ON E.UF = C.UF\n"
                          "  JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
                          "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
                          "                              AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          "                              AND G.DESTINO = E.CODIGO_REGIAO_UF\n"
                          "                              AND G.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
                          "%2"
                          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :%3 AND %4")
        .arg(selecao, juncao, parametro, condicao);
}

// The distinct ICMS-group observations of the note's items (parameter `parametro`).
QString sqlObservacoesGrupo(const QString &tag, const QString &parametro)
{
    // DISTINCT gives an observation shared by several items once, and observations of blanks alone
    // are left out.
    return sqlGrupoIcms(QStringLiteral("SELECT /*PRG#%1*/ DISTINCT GN.OBSERVACAO").arg(tag),
                        QStringLiteral("  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"),
                        QStringLiteral("RTRIM(GN.OBSERVACAO) IS NOT NULL"), parametro);
}

void Impressao::observacoesGrupo(const std::function<void(const QString &)> &cada, const QString &condicao)
{
    // `condicao` lands behind the WHERE clause and therefore begins with its own AND. The rows
    // come from one named query, so `cada` must not start another round of observacoesGrupo():
    // that would close the result being read.
    TQuery *ob = abreDaNota(QStringLiteral("Q_Observacao_Grupo_Avulsa"), sqlObservacoesGrupo(L.tag) + condicao + QStringLiteral("\n ORDER BY 1"),
                            QStringLiteral("sequencial_nota"));
    for (ob->First(); !ob->Eof(); ob->Next())
        cada(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
}

void Impressao::titulos()
{
    if (L.blocos)
        titulosBlocos();
    if (!L.linhaTitulos)
        return;
    // Each title takes a column of the form: its number on the first line, the due date two lines
    // below and the value three below, each right-aligned to 20. Titles beyond the last column do
    // not print.
    auto t = abreTitulos();
    size_t i = 0;
    for (t->First(); !t->Eof() && i < L.colTitulos.size(); t->Next(), ++i) {
        const int c = L.colTitulos[i];
        P->Imp(L.linhaTitulos, c, AlinhaDireita(t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), 20));
        P->Imp(L.linhaTitulos + 2, c, AlinhaDireita(data(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))), 20));
        P->Imp(L.linhaTitulos + 3, c, AlinhaDireita(valor(t->FieldByName(QStringLiteral("VALOR"))->AsFloat()), 20));
    }
}

// Only the first title by due date, on one line, under the note's number.
void Impressao::tituloUnico()
{
    if (!L.tituloUnico.linha)
        return;
    // Fetches every title but reads just the first row; the title's own key breaks ties between
    // equal dates.
    auto t = abreTitulos({false, false, false, QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER")});
    if (t->IsEmpty())
        return;
    const QString antigo = t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    // The note's number replaces what stands before the first dash: with note 500, 123-2 prints as
    // 500-2. A title without a dash is kept whole behind it, so 123 prints as 500-123.
    const int traco = int(antigo.indexOf(QLatin1Char('-')));
    P->Imp(L.tituloUnico.linha, L.tituloUnico.coluna,
           QStringLiteral("Titulo : ") + QString::number(qint64(numero)) + QLatin1Char('-') + (traco < 0 ? antigo : antigo.mid(traco + 1)) +
               QStringLiteral("  VENC : ") + data(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))) + QStringLiteral(" Valor : ") +
               t->FieldByName(QStringLiteral("VALOR"))->AsString());
}

// ---- Products and services blocks -------------------------------------------------------------

void Impressao::produtosServicos()
{
    // Items with unit code '0' are read with quantity and unit value 0, so they print a
    // description and a total without figures of their own. Products take their classification
    // through the shared join; services further down have none.
    prod = abreDaNota(QStringLiteral("Q_Produtos_Avulsa"),
                    (QStringLiteral("SELECT /*PRG#%1*/ NS.CODIGO_PRODUTO, 'I' TIPO, NS.DESCRICAO,\n"
                                   "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
                                   "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF,\n"
                                   "       NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
                                   "       CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal\n") +
                                   kItensComClassificacao + QStringLiteral(" AND NS.TIPO = 'P'\n"
                                   " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO")).arg(L.tag), QStringLiteral("SEQ_NOTA"));
    serv = abreDaNota(QStringLiteral("Q_Servicos_Avulsa"),
                    QStringLiteral("SELECT /*PRG#%1*/ TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,\n"
                                   "       NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                                   "       NS.CODIGO_NATUREZA_OPERACAO, NS.PESO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,\n"
                                   "       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
                                   "       NS.CODIGO_UNIDADE_MEDIDA, 0 Codigo_Classificacao, NULL Classificacao_Fiscal\n"
                                   "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO NS\n"
                                   " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND NS.TIPO = 'S'\n"
                                   " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO")
                        .arg(L.tag), QStringLiteral("SEQ_NOTA"));

    // Puts the form's own statements in the two queries just opened, so it must come before the
    // rows are counted.
    if (L.blocos)
        abreItensBlocos();
    // The lines the products and the long descriptions still need, in pieces of 45 or of the
    // form's own piece (whose queries' discount and observation rows count as items).
    const int pedaco = L.blocos ? L.blocos->pedacoOrcamento : 45;
    // An estimate, made before the first line prints, that only steers when the last product may
    // go down. The page breaks themselves count the lines really printed.
    orcamento = 0;
    for (prod->First(); !prod->Eof(); prod->Next()) {
        const int tamanho = int(prod->FieldByName(QStringLiteral("DESCRICAO"))->AsString().size());
        // With pieces of 45 a description of 100 characters needs three lines, so the product adds
        // 1 + 3 = 4; one of 45 or less adds 1. The minimum caps the pieces at four.
        orcamento += 1 + (tamanho > pedaco ? std::min(4, (tamanho + pedaco - 1) / pedaco) : 0);
    }
    servicosRestantes = 0;
    for (serv->First(); !serv->Eof(); serv->Next()) {
        ++servicosRestantes;
        const int tamanho = int(serv->FieldByName(QStringLiteral("DESCRICAO"))->AsString().size());
        // A long service raises the same sum by its pieces. The sum drops by one per product only,
        // so long services delay the point where the last product is held back.
        if (tamanho > pedaco)
            orcamento += (tamanho + pedaco - 1) / pedaco;
    }
    if (L.blocos)
        primeiroTipo = !prod->IsEmpty() ? QStringLiteral("P") : !serv->IsEmpty() ? QStringLiteral("S") : QString();
    temServicos = servicosRestantes > 0;
    LinhasTransporte t = transporteAvulso(kRotulosBlocos, L.transportarProduto.coluna, L.deTransporteProduto.coluna);
    t.soComTotal = true;
    // Fills marked for services are used only on notes that have some, which is why `temServicos`
    // is settled above.
    for (const Mascara &m : L.mascaras)
        if (!m.soComServicos || temServicos)
            t.mascaras.push_back({m.linha, m.coluna, Replica(QLatin1Char('*'), m.vezes)});
    servicosTransporte = transporteAvulso(kRotulosBlocos, L.transportarProduto.coluna, L.deTransporteServico.coluna);
    // The first callback closes a page, the second heads the next one. continuacaoBlocos() in the
    // first leaves a flag that the header in the second reads; without that order the blocks'
    // header would print as a first page's.
    novaFolha(
        t,
        [this] {
            imprimeNumero(L.numeroRodape);
            if (L.blocos)
                continuacaoBlocos();
        },
        [this] {
            cabecalho();
            if (L.horaContinuacao.linha)
                P->Imp(L.horaContinuacao.linha, L.horaContinuacao.coluna, DataHoraServidor().time().toString(QStringLiteral("HH:mm:ss")));
        });
    // The counting loops above left both queries at their end.
    prod->First();
    serv->First();
    linha = L.linhaItens;
    linhaServ = L.linhaServicos;
    prodPag = servPag = 0;
    transpProd = transpServ = irrf = 0;
    textoPendente.clear();
    irrfSomado = false;
    continua = false;

    // Each turn prints at most one product and then lets verificaPagina() decide whether the
    // page's services are due. While the last product waits, services are used up in that call, so
    // the loop moves on even in a turn without a product.
    while (!prod->Eof() || !serv->Eof()) {
        bool esperando = false;
        if (!prod->Eof()) {
            // With three short products and twenty short services the sum falls from 3 to 1 after
            // two products; the third is then held until no more than twelve services are left.
            if (orcamento > 1 || (orcamento == 1 && servicosRestantes <= 12))
                produto();
            else
                esperando = true;  // the last product waits for the services to thin out
        }
        verificaPagina(esperando);
    }
}

void Impressao::produto()
{
    if (L.blocos) {
        produtoBlocos();
        return;
    }
    auto f = [this](const char *c) { return prod->FieldByName(QString::fromLatin1(c)); };
    // Added before the description prints, because a long description can turn the page and the
    // carried amount has to include this product.
    transpProd += f("VALOR_TOTAL")->AsFloat();
    if (!f("CODIGO_PRODUTO")->IsNull())
        P->Imp(linha, 7, alinha(FormatFloat(QStringLiteral("#####"), f("CODIGO_PRODUTO")->AsFloat()), 7));
    P->Imp(linha, 64, alinha(FormatFloat(QStringLiteral("00#.###"), f("QUANTIDADE")->AsFloat()), 7));
    P->Imp(linha, 73, f("Codigo_Classificacao")->AsString().left(4));
    P->Imp(linha, 78, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    P->Imp(linha, 84, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
    P->Imp(linha, 91, alinha(FormatFloat(QStringLiteral("#####.00"), f("PESO")->AsFloat()), 6));
    P->Imp(linha, 104, alinha(valor(f("VALOR_UNITARIO")->AsFloat()), 9));
    P->Imp(linha, 125, alinha(valor(f("VALOR_TOTAL")->AsFloat()), 10));
    P->Imp(linha, 139, FormatFloat(QStringLiteral("#0"), f("ICMS")->AsFloat()));
    P->Imp(linha, 144, FormatFloat(QStringLiteral("#0.0"), f("IPI")->AsFloat()));
    ++prodPag;
    // The first 45 characters and up to three more pieces, the same four lines the estimate allows
    // for. The callback may open a new page, so the printing function reads `linha` anew at each
    // piece instead of keeping a copy.
    descricaoEmPecas(f("DESCRICAO"), 45, 45, 3, [this](const QString &p) { P->Imp(linha, 16, p); }, [this] {
        ++linha;
        ++prodPag;
        verificaPagina(false);
    });
    // Moves on only after the description: while its pieces print, verificaPagina() must still
    // find this product as the current row.
    prod->Next();
    ++linha;
    --orcamento;
}

// The services block of the page, then the continuation page when anything is left.
void Impressao::verificaPagina(bool esperando)
{
    // While products remain and their area has room nothing happens here. The services print when
    // the product area is full, when the products are finished, or when the last product is
    // waiting.
    if (!prod->Eof() && prodPag < L.limiteProdutos && !esperando)
        return;
    servPag = 0;
    // Fills the service area until rows and pending text run out or the area is full. The last
    // service is held back while products remain, unless the last product is itself waiting;
    // without that exception each would wait for the other.
    while ((!serv->Eof() || !textoPendente.isEmpty()) && servPag < L.limiteServicos) {
        // The last service waits for the last page with products.
        if (!prod->Eof() && !esperando && servicosRestantes == 1 && textoPendente.isEmpty())
            break;
        ++servPag;
        // A false answer means the area filled up in the middle of a description: the row stays
        // current and its text goes on on the next page.
        if (!(L.blocos ? passeBlocos() : passeServico()))
            break;
        // The query advances only when the description is finished; otherwise the next pass prints
        // more of the same service.
        if (textoPendente.isEmpty())
            serv->Next();
        ++linhaServ;
        --servicosRestantes;
    }
    if (L.blocos)
        aposServicosBlocos();
    // Either query or a half-printed description is enough to need another page; without this test
    // for pending text the end of the last description would be lost.
    continua = !prod->Eof() || !serv->Eof() || !textoPendente.isEmpty();
    if (continua)
        continuacao();
}

// One pass of the services block; false: the page is full with text pending.
bool Impressao::passeServico()
{
    auto f = [this](const char *c) { return serv->FieldByName(QString::fromLatin1(c)); };
    // The figures and the carried sum belong to a service's first pass. A later pass finds text
    // pending and prints only more of it, so the amount is not counted twice.
    if (textoPendente.isEmpty()) {
        transpServ += f("VALOR_TOTAL")->AsFloat();
        P->Imp(linhaServ, 8, alinha(FormatFloat(QStringLiteral("00#.###"), f("QUANTIDADE")->AsFloat()), 7));
        P->Imp(linhaServ, 108, alinha(valor(f("VALOR_UNITARIO")->AsFloat()), 9));
        P->Imp(linhaServ, 125, alinha(valor(f("VALOR_TOTAL")->AsFloat()), 10));
        textoPendente = JuntaLinhas(TiraAcentos(f("DESCRICAO")->AsString()));
        irrfSomado = false;
    }
    P->Imp(linhaServ, 20, textoPendente.left(80));
    textoPendente.remove(0, 80);
    // A second piece follows in the same pass when at least two characters are left. Of a
    // 200-character description this pass prints 80 and 80, and the last 40 wait for the next
    // pass.
    if (textoPendente.size() >= 2) {
        // The area's last line is taken, so the pass ends before it would print a line too many
        // and leaves the text to the next page.
        if (servPag == L.limiteServicos) {
            continua = true;
            return false;
        }
        ++linhaServ;
        ++servPag;
        P->Imp(linhaServ, 20, SubstituiAcentos(textoPendente.left(80)));
        textoPendente.remove(0, 80);
    }
    irrfServico(8, true);
    return true;
}

// The withheld income tax line below a service with a rate: the service's tax added to the
// note's once, the note's sum so far printed, with the rate when asked.
void Impressao::irrfServico(int coluna, bool comTaxa)
{
    // A rate of 0 prints no line and takes none.
    const double taxa = serv->FieldByName(QStringLiteral("IRRF"))->AsFloat();
    if (taxa <= 0)
        return;
    ++linhaServ;
    if (!irrfSomado) {
        irrf += taxa / 100 * serv->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
        irrfSomado = true;
    }
    // Shows the note's sum so far, not this service's tax: services of 1000 and 500 at 1 per cent
    // print 10 on the first line and 15 on the second.
    P->ImpF(linhaServ, coluna,
            QStringLiteral("Imposto de Renda Retido na Fonte ") + (comTaxa ? FormatFloat(QStringLiteral("#0"), taxa) + QStringLiteral("% : ") : QString()) +
                valor(irrf),
            TFonte::comp12);
}

// The continuation of the products and services blocks: the products' amount through the run's
// break, the services' own carried lines in its area.
void Impressao::continuacao()
{
    // Has to print before the break below, which leaves the page. A carried line for services
    // appears only when some amount has been printed.
    if (transpServ > 0)
        ImprimeTransporte(P, linhaServ, servicosTransporte.aTransportar, transpServ);
    // The products' amount goes through the shared break, which also runs the footer and header
    // callbacks set in produtosServicos().
    folha->quebra(linha, transpProd);
    linha = L.linhaItensContinuacao;
    linhaServ = L.linhaServicos;
    continua = false;
    prodPag = 0;
    // The brought-forward line, when one printed, takes the first product line of the new page and
    // is counted as such.
    if (folha->retoma(linha, transpProd)) {
        prodPag = 1;
        ++linha;
    }
    if (transpServ > 0) {
        ImprimeTransporte(P, linhaServ, servicosTransporte.deTransporte, transpServ);
        servPag = 1;
        ++linhaServ;
    }
}

void Impressao::observacoesCorpo()
{
    if (L.blocos) {
        observacoesBlocos();
        return;
    }
    // Counts the lines really printed over all observations. Going past the form's limit ends the
    // run with a message, and what was composed is thrown away with the job.
    int contadas = 0;
    auto imprime = [&](const QString &texto, int pecas) {
        // The current line moves by the number of pieces that printed, so an empty observation
        // leaves no gap.
        const int impressas = pedacos({linha, L.colObservacoes}, JuntaLinhas(texto), pecas, 133);
        linha += impressas;
        contadas += impressas;
    };
    ++linha;
    imprime(s(QStringLiteral("OBSERVACOES_CORPO")), 2);
    observacoesGrupo([&](const QString &o) { imprime(o, 3); });
    if (contadas > L.limiteObservacoes) {
        MessageBox(QStringLiteral("A nota possui mais itens que o permitido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

void Impressao::totaisServicos()
{
    // A note without services leaves the ISS and total fields blank instead of printing zeros.
    if (!temServicos)
        return;
    // An aggregate without GROUP BY delivers one row in any case, so the fields are read without a
    // test for an empty result. The printed rate is the highest among the services.
    auto t = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ SUM(I.valor_total) valor_total_servico, MAX(I.iss) aliquota_iss\n"
                                         "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND I.tipo = 'S'")
                              .arg(L.tag), QStringLiteral("Sequencial"));
    imp(L.aliquotaIss, alinha(FormatFloat(QStringLiteral("#0.0"), t->FieldByName(QStringLiteral("aliquota_iss"))->AsFloat()), 10));
    imp(L.totalServicos, alinha(valor(t->FieldByName(QStringLiteral("valor_total_servico"))->AsFloat()), 10));
    // The ISS value is read from the recorded taxes of the note, not worked out from the rate and
    // total printed above.
    auto iss = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ SUM(NVL(IMPOSTO_DEBITADO,0)) Valor_ISS FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                           " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO_IMPOSTO = 11")
                                .arg(L.tag), QStringLiteral("Sequencial"));
    imp(L.valorIss, alinha(valor(iss->FieldByName(QStringLiteral("Valor_ISS"))->AsFloat()), 10));
}

// ---- One item list ----------------------------------------------------------------------------

QString sqlItensPorColunas(const QString &tag);

void Impressao::lista()
{
    // The continued list brings its own query, counters and page break, so nothing of the set-up
    // below may run for it.
    if (L.continuado) {
        continuado();
        return;
    }
    // The Lodrinha statement embeds the observations' query, whose key has this name; both halves
    // of the union then share one parameter.
    const QString chave = L.lodrinha ? QStringLiteral("sequencial_nota") : QStringLiteral("SEQ_NOTA");
    // The Lodrinha forms list the ICMS-group observations after the items, each on a row of its own.
    const QString sql =
        L.colunasItem ? sqlItensPorColunas(L.tag)
        : L.lodrinha ? QStringLiteral("SELECT /*PRG#%1*/ 0 ORDEM, I.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, NULL OBSERVACAO,\n"
                                    "       I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCRICAO NOME_PRODUTO,\n"
                                    "       I.ICMS ALIQUOTA_ICMS, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, I.CODIGO_PRODUTO, I.IPI ALIQUOTA_IPI, I.IPI_VALOR VALOR_IPI\n"
                                    "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
                                    "UNION ALL\n"
                                    "SELECT 1, 0, O.OBSERVACAO, NULL, NULL, 0, 0, NULL, 0, 0, NULL, 0, 0\n"
                                    "  FROM (%2) O\n"
                                    " ORDER BY 1, 2, 3")
                         .arg(L.tag, sqlObservacoesGrupo(L.tag))
                   : QStringLiteral("SELECT /*PRG#%1*/ CODIGO_PRODUTO, DESCRICAO, DECODE(CODIGO_UNIDADE_MEDIDA, '0', 0, QUANTIDADE) QUANTIDADE, PESO,\n"
                                    "       DECODE(CODIGO_UNIDADE_MEDIDA, '0', 0, VALOR_UNITARIO) VALOR_UNITARIO, VALOR_TOTAL, INSS, IRRF, IPI, ICMS,\n"
                                    "       CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA\n"
                                    "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                    " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO")
                         .arg(L.tag);
    auto it = abreDaNota(QStringLiteral("Q_Itens_Avulsa"), sql, chave);
    const QString campoDescricao = L.lodrinha ? QStringLiteral("NOME_PRODUTO") : QStringLiteral("DESCRICAO");
    const QString campoTotal = L.lodrinha ? QStringLiteral("VALOR_TOTAL_PRODUTO") : QStringLiteral("VALOR_TOTAL");
    // The observation column exists only in the Lodrinha statement, so only there may the counting
    // pass look at it.
    iniciaLista(it, L.lodrinha.has_value());
    const std::optional<TFonte> &fonte = L.fonteItens;
    const ColunasLista &c = L.colunasLista;
    const int colDescricao = L.lodrinha ? 33 : 7;
    auto imprime = [&](int coluna, const QString &t) { impF(Pos{linha, coluna}, t, fonte); };
    for (it->First(); !it->Eof(); it->Next()) {
        auto f = [it](const QString &campo) { return it->FieldByName(campo); };
        // The line is counted before it prints; avancaLinhaItem() compares this count with the
        // capacity once the item is down.
        ++linhasPag;
        // itemPorColunas() adds to the total, prints the description and advances the line itself,
        // hence the jump past the steps below.
        if (L.colunasItem) {
            itemPorColunas(it);
            continue;
        }
        if (L.lodrinha && !f(QStringLiteral("OBSERVACAO"))->IsNull()) {
            observacaoDaLista(f(QStringLiteral("OBSERVACAO")), 24);
            continue;
        }
        if (L.lodrinha) {
            itemLodrinha(it);
        } else {
            if (!f(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
                imprime(1, alinha(FormatFloat(QStringLiteral("#####"), f(QStringLiteral("CODIGO_PRODUTO"))->AsFloat()), 5));
            imprime(c.cst, f(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString());
            imprime(c.un, f(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString().left(3));
            imprime(c.qtd, alinha(FormatFloat(QStringLiteral("00#.###"), f(QStringLiteral("QUANTIDADE"))->AsFloat()), 7));
            imprime(c.peso, alinha(FormatFloat(c.formatoPeso, f(QStringLiteral("PESO"))->AsFloat()), 6));
            imprime(72, alinha(FormatFloat(QStringLiteral("###,##0.00"), f(QStringLiteral("VALOR_UNITARIO"))->AsFloat()), 8));
            imprime(83, alinha(valor(f(QStringLiteral("VALOR_TOTAL"))->AsFloat()), 10));
            imprime(94, FormatFloat(QStringLiteral("#0"), f(QStringLiteral("ICMS"))->AsFloat()));
        }
        // Comes before the description, whose further pieces may turn the page and carry this sum.
        totalItens += f(campoTotal)->AsFloat();
        // One line of 40 characters and at most four more; the rest of a longer description does
        // not print.
        descricaoEmPecas(f(campoDescricao), 40, 40, 4, [&](const QString &p) { imprime(colDescricao, p); }, [this] { pecaDaLista(); });
        avancaLinhaItem();
    }
}

// An item row of the Lodrinha forms; the new one with the IPI rate and value.
void Impressao::itemLodrinha(TQuery *it)
{
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    const bool novo = L.lodrinha->novo;
    // A missing rate prints the per-cent sign alone.
    auto taxa = [](TField *campo, const QString &semValor) { return FormatFloat(campo->IsNull() ? semValor : QStringLiteral("0%"), campo->AsFloat()); };
    // The new form's unit and quantity share column 88, and the quantity runs into the unit
    // value: each field is placed by its own characters.
    ImpAlinhadoDireita(P, linha, 24, f("CODIGO_PRODUTO")->AsString(), 7);
    P->Imp(linha, novo ? 80 : 89, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    P->Imp(linha, novo ? 88 : 93, f("CODIGO_UNIDADE_MEDIDA")->AsString());
    ImpAlinhadoDireita(P, linha, novo ? 88 : 95, FormatFloat(QStringLiteral(",0.00"), f("QUANTIDADE")->AsFloat()), 10);
    ImpAlinhadoDireita(P, linha, novo ? 96 : 105, FormatFloat(QStringLiteral("#,##0.00####"), f("VALOR_UNITARIO")->AsFloat()), 12);
    ImpAlinhadoDireita(P, linha, novo ? 111 : 120, valor(f("VALOR_TOTAL_PRODUTO")->AsFloat()), 11);
    if (novo) {
        ImpAlinhadoDireita(P, linha, 123, taxa(f("ALIQUOTA_ICMS"), QStringLiteral("##%")), 3);
        ImpAlinhadoDireita(P, linha, 127, taxa(f("ALIQUOTA_IPI"), QStringLiteral("##%")), 3);
        ImpAlinhadoDireita(P, linha, 129, FormatFloat(QStringLiteral("###,##0.00"), f("VALOR_IPI")->AsFloat()), 9);
    } else {
        ImpAlinhadoDireita(P, linha, 133, taxa(f("ALIQUOTA_ICMS"), QStringLiteral("###%")), 5);
    }
}

void Impressao::descricaoEmPecas(TField *descricao, int primeiro, int largura, int seguintes, const std::function<void(const QString &)> &imprime,
                                 const std::function<void()> &proxima)
{
    // For 100 characters with a first piece of 40 and further ones of 40, the pieces are 0-39,
    // 40-79 and 80-99, with `proxima` called twice, once before each further piece and not after
    // the last. An empty description still prints one empty piece. What lies beyond the allowed
    // pieces is dropped.
    const QString t = JuntaLinhas(TiraAcentos(descricao->AsString()));
    imprime(t.left(primeiro));
    for (int i = 0; i < seguintes && t.size() > primeiro + i * largura; ++i) {
        proxima();
        imprime(t.mid(primeiro + i * largura, largura));
    }
}

// The one item list's start: the lines it needs (a row one, an observation row, when the rows
// have them, its blank line and its pieces), the pages they foresee, its first line and its break.
void Impressao::iniciaLista(TQuery *it, bool comObservacoes)
{
    // Only the rows are counted here. Further description pieces are added to `contagem` as they
    // print, so the total can pass the capacity in the middle of the list.
    contagem = 0;
    for (it->First(); !it->Eof(); it->Next()) {
        TField *obs = comObservacoes ? it->FieldByName(QStringLiteral("OBSERVACAO")) : nullptr;
        contagem += obs && !obs->IsNull() ? 1 + (JuntaLinhas(obs->AsString()).size() > 55 ? 2 : 1) : 1;
    }
    // Rounds up: 45 lines at 20 a page give (45 + 19) / 20 = 3 pages. The capacity is a divisor,
    // so a form that uses this list must state one.
    paginasPrevistas = (contagem + L.capacidade - 1) / L.capacidade;
    linha = L.linhaItens;
    linhasPag = 0;
    linhaTransportada = 0;
    folhaLista();
    totalItens = 0;
}

// An observation row of the list below a blank line, in pieces of 55 and 100 in comp17.
void Impressao::observacaoDaLista(TField *observacao, int coluna)
{
    const QString t = JuntaLinhas(observacao->AsString());
    // An observation longer than 155 characters is cut after the second piece.
    const QString pecas[2] = {t.left(55), t.size() > 55 ? t.mid(55, 100) : QString()};
    for (const QString &peca : pecas) {
        if (peca.isEmpty())
            continue;
        // The move comes before each piece, so the line counted for the row itself stays blank
        // above the first one.
        ++linhasPag;
        avancaLinhaItem();
        P->ImpF(linha, coluna, peca, TFonte::comp17);
    }
    avancaLinhaItem();
}

// The next item line; a full item area closes the page and goes on on a new one.
void Impressao::avancaLinhaItem()
{
    // Both conditions are needed. A list that fits one page exactly fills its last line without
    // opening an empty second page. With a capacity of 20 and 45 lines the first page closes after
    // 20, and pages headed by a brought-forward line close after 19.
    const bool cheia = linhasPag >= L.capacidade - linhaTransportada && contagem > L.capacidade;
    if (cheia) {
        // A full item area always opens a new page: the estimate of pages only guides.
        folha->quebra(linha + L.saltoTransportar, totalItens);
        linha = L.linhaContinuacaoLista;
        if (paginasPrevistas > 0)
            --paginasPrevistas;
        // The count begins anew for the page; the brought-forward line is not part of it but
        // lowers the capacity in the test above.
        linhasPag = 0;
    }
    ++linha;
    // A page broken without an amount brings it forward above the first line once there is one.
    if (folha->retoma(linha, totalItens)) {
        linhaTransportada = 1;
        ++linha;
    }
}

void Impressao::folhaLista()
{
    LinhasTransporte t = transporteAvulso(kRotulosLista, L.colTransportar, L.colDeTransporte);
    t.mascaras = mascarasDaLista();
    // The footer repeats on each continuing page what blocosInferiores() prints on the last one,
    // the fiscal post and the number, since the lower blocks run once per note.
    novaFolha(
        t,
        [this] {
            imp(L.postoFiscal, textoPostoFiscal());
            imprimeNumero(L.numeroRodape);
        },
        [this] { cabecalho(true); });
}

void Impressao::novaFolha(const LinhasTransporte &t, std::function<void()> rodape, std::function<void()> cabecalho)
{
    // Wraps the footer so that callers need not take the page argument the break passes, and so
    // that a family without a footer can hand over a null function. The header is passed on as it
    // is and has to be callable.
    folha = std::make_unique<QuebraDeFolha>(P, t, QuebraDeFolha::Passos{[rodape = std::move(rodape)](int) {
                                                                            if (rodape)
                                                                                rodape();
                                                                        },
                                                                        std::move(cabecalho)});
    folha->inicia();
}

// The fills of a page that continues: the asterisks over the fields the last page alone prints,
// then the form's fixed texts among them.
std::vector<TextoFolha> Impressao::mascarasDaLista() const
{
    std::vector<TextoFolha> m;
    for (const Mascara &k : L.mascarasLista)
        m.push_back({k.linha, k.coluna, Replica(QLatin1Char('*'), k.vezes)});
    for (const TextoFixo &t : L.textosMascaras)
        m.push_back({t.linha, t.coluna, t.texto});
    return m;
}

// ---- Counted body -----------------------------------------------------------------------------

void Impressao::extensoTitulos()
{
    // Follows the last line the amount in words takes; titles placed below it count from there.
    int ultima = L.extenso.linha;
    if (L.extenso.linha) {
        TExtenso extenso(D ? D : &proprio);
        extenso.SetValue(d(QStringLiteral("VALOR_TOTAL")));
        const QString texto = extenso.Text().toUpper();
        // A limit of 0 pieces means as many as the text needs, ended by the first blank piece.
        for (int i = 0; L.pecasExtenso == 0 || i < L.pecasExtenso; ++i) {
            const QString pedaco = texto.mid(i * 80, 80);
            if (pedaco.trimmed().isEmpty())
                break;
            ultima = L.extenso.linha + i;
            P->Imp(ultima, L.extenso.coluna, TiraAcentos(pedaco));
        }
    }
    if (L.slotsTitulos.empty())
        return;
    auto t = abreTitulos();
    size_t i = 0;
    for (t->First(); !t->Eof() && i < L.slotsTitulos.size(); t->Next(), ++i) {
        const Titulo &slot = L.slotsTitulos[i];
        const int l = L.titulosAposExtenso ? ultima + slot.linha : slot.linha;
        P->Imp(l, slot.cNumero, t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString());
        P->Imp(l, slot.cData, data(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))));
        P->Imp(l, slot.cValor, AlinhaDireita(valor(t->FieldByName(QStringLiteral("VALOR"))->AsFloat()), 10));
    }
}

// The next line of the body: counted, and on a form with a page capacity a full page carries its
// total over to a new one.
void Impressao::colocaLinha()
{
    // Steps forward first and leaves the printing to the caller, so the line set before the first
    // call is the one above the first item.
    ++linha;
    ++linhasCorpo;
    ++linhasPag;
    // A form without a capacity has a fixed body and does not break here; corpo() checks its
    // length at the end instead.
    if (!L.capacidade || linhasPag <= L.capacidade)
        return;
    // The new page starts with the brought-forward line directly below the header line, then moves
    // to the line the caller is about to fill. The count of 2 covers both of them.
    folha->quebra(linha, totalItens);
    linha = L.linhaCabecalho + 1;
    folha->retoma(linha, totalItens);
    linhasPag = 2;
    ++linha;
}

void Impressao::corpo()
{
    // Kept in a member because pe() hands the same rows to the form's closing hook after the lower
    // blocks.
    itensCorpo = abreDaNota(QStringLiteral("Q_Itens_Avulsa"),
                          (QStringLiteral("SELECT /*PRG#%1*/ NS.CODIGO_PRODUTO, NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                                         "       NS.PESO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL,\n"
                                         "       NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
                                         "       %2 CODIGO_UNIDADE_MEDIDA, CF.CODIGO_CLASSIFICACAO Codigo_Classificacao\n") +
                                         kItensComClassificacao + QStringLiteral("\n"
                                         " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO"))
                              .arg(L.tag, L.corpo.unidadeDoPeso ? QStringLiteral("NVL(P.CODIGO_UNIDADE_PESO, NS.CODIGO_UNIDADE_MEDIDA)")
                                                                : QStringLiteral("NS.CODIGO_UNIDADE_MEDIDA")),
                          QStringLiteral("SEQ_NOTA"));
    TQuery *it = itensCorpo;
    const ColunasCorpo &c = L.corpo;
    LinhasTransporte t = transporteAvulso(kRotulosCorpo, 10, 10);
    // The fills first, so that a carried total on a line of them stays legible.
    t.mascarasAntes = true;
    // The brought-forward line has to appear on each continuation page here, since colocaLinha()
    // counts its line without asking whether it printed.
    t.retomada = Retomada::Sempre;
    t.mascaras = mascarasDaLista();
    novaFolha(t, nullptr, [this] { cabecalho(); });
    linha = L.linhaItens;
    linhasCorpo = linhasPag = 0;
    totalItens = 0;
    // Aligned fields by their characters: Sorvanta's weight runs into its unit value's column.
    auto emAlinhado = [this](int coluna, const QString &t, int largura) {
        if (coluna)
            ImpAlinhadoDireita(P, linha, coluna, t, largura);
    };
    for (it->First(); !it->Eof(); it->Next()) {
        auto f = [it](const char *campo) { return it->FieldByName(QString::fromLatin1(campo)); };
        colocaLinha();
        if (!f("CODIGO_PRODUTO")->IsNull())
            emAlinhado(c.cod, FormatFloat(QStringLiteral("#####"), f("CODIGO_PRODUTO")->AsFloat()), c.larguraCod);
        emAlinhado(c.qtd, FormatFloat(c.formatoQtd, f("QUANTIDADE")->AsFloat()), c.larguraQtd);
        em(c.clas, f("Codigo_Classificacao")->AsString().left(c.corteClas));
        em(c.cst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        em(c.un, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
        emAlinhado(c.peso, FormatFloat(QStringLiteral("#####.00"), f("PESO")->AsFloat()), c.larguraPeso);
        emAlinhado(c.unit, FormatFloat(QStringLiteral("###,###,##0.0000"), f("VALOR_UNITARIO")->AsFloat()), c.larguraUnit);
        emAlinhado(c.total, valor(f("VALOR_TOTAL")->AsFloat()), 10);
        em(c.icms, FormatFloat(QStringLiteral("#0.0"), f("ICMS")->AsFloat()));
        em(c.ipi, FormatFloat(QStringLiteral("#0.0"), f("IPI")->AsFloat()));
        // Added after colocaLinha(), so a page turned by this item's first line carries the sum of
        // the items above it, and before the description, whose pieces belong to this item.
        totalItens += f("VALOR_TOTAL")->AsFloat();
        // These forms print the description unsplit on one line, with its accents, and skip the
        // pieces.
        if (c.descricaoComoGravada) {
            em(c.desc, f("DESCRICAO")->AsString());
            continue;
        }
        // With no number of pieces given the limit is the largest integer, and the length of the
        // text ends the loop.
        descricaoEmPecas(f("DESCRICAO"), c.pedaco, c.pedaco, c.pecas ? c.pecas - 1 : std::numeric_limits<int>::max(),
                         [&](const QString &p) { em(c.desc, p); }, [this] { colocaLinha(); });
    }
    auto pecas = [this](const QString &texto, const PecasTexto &p) {
        const QString t = JuntaLinhas(texto);
        // No number of pieces means the whole text. The first piece starts in its own column and
        // the rest in the following one, so a text can hang under its first line.
        for (int i = 0; (p.pecas == 0 || i < p.pecas) && i * p.largura < t.size(); ++i) {
            const QString pedaco = t.mid(i * p.largura, p.largura);
            if (pedaco.isEmpty())
                continue;
            colocaLinha();
            P->Imp(linha, i == 0 ? p.coluna : p.colunaSeguinte, pedaco);
        }
    };
    // Blank lines left here move the position without being counted in `linhasCorpo`.
    if (L.saltoObservacoes)
        linha += L.saltoObservacoes;
    pecas(s(QStringLiteral("OBSERVACOES_CORPO")), L.obsCorpo);
    observacoesGrupo([&](const QString &o) { pecas(o, L.obsGrupo); });
    // A fixed body leaves a blank line before the freight clause while it has room, and never so
    // that the clause would fall below the body's last line.
    if (!L.capacidade && linhasCorpo < L.limiteCorpo - 1 && linha + 2 <= L.linhaItens + L.limiteCorpo)
        ++linha;
    // The clause needs freight type '1', which the note queries give for 'C', and a freight above
    // 0; otherwise no line is used.
    if (L.colClausulaCif && s(QStringLiteral("TIPO_FRETE")) == QLatin1String("1") && d(QStringLiteral("FRETE")) > 0) {
        colocaLinha();
        P->Imp(linha, L.colClausulaCif,
               QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                   FormatFloat(QStringLiteral("#,###,##0.00"), d(QStringLiteral("FRETE"))));
    }
    // The check can wait until all lines are composed because the abort discards the whole job.
    // Forms with a page capacity break instead and have no such limit.
    if (!L.capacidade && linhasCorpo > L.limiteCorpo) {
        MessageBox(QStringLiteral("A nota possui mais itens que o permitido!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}

// Every title of the note, one after the other on the line, a new line when the next would pass
// the form's limit.
void Impressao::titulosCorridos()
{
    if (!L.titulosCorridos.linha)
        return;
    auto t = abreTitulos();
    int l = L.titulosCorridos.linha, c = L.titulosCorridos.coluna;
    for (t->First(); !t->Eof(); t->Next()) {
        const QString texto = t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QStringLiteral("  ") +
                              data(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))) + QStringLiteral("  ") +
                              valor(t->FieldByName(QStringLiteral("VALOR"))->AsFloat());
        // With a start column of 5, a limit of 60 and a gap of 3, a text of 30 ends at 35 and the
        // next would start at 38; 38 + 30 passes 60, so it goes to column 5 of the next line.
        if (int(texto.size()) + c > L.limiteTitulosCorridos) {
            ++l;
            c = L.titulosCorridos.coluna;
        }
        P->Imp(l, c, texto);
        c += int(texto.size()) + L.espacoTitulosCorridos;
    }
}

// ---- Union list -------------------------------------------------------------------------------

// Opens the next line of the union list. A page whose lines are used carries the total to a new
// one whenever a line is still to come, so that no line runs into the fixed blocks below the list
// and no page is left without a line.
void Impressao::abreLinhaUniao()
{
    ++linhasPag;
    ++linha;
    // The line about to open is already counted, so with a capacity of 30 the 31st call turns the
    // page and none of the first 30 does.
    if (linhasPag <= L.capacidade - descontoTransporte)
        return;
    folha->quebra(linha, totalItens);
    linha = L.linhaContinuacaoLista + 1;
    linhasPag = 1;
    // Only at the head of the new page: a page carried without an amount brings none forward.
    if (folha->retoma(linha, totalItens)) {
        // Holds for the rest of the note, so each following page leaves room for its
        // brought-forward line.
        descontoTransporte = 1;
        ++linha;
    }
}

void Impressao::uniao()
{
    // The item rows, then the body observation in pieces of 130 (at most three); the kind column
    // tells them apart, so an item without product code is still an item.
    QString pedacos;
    // The second round, for example, reads 130 characters from position 131, asks for a text
    // longer than 130 and sorts as 2, behind the items' 0. A short observation so yields fewer
    // rows instead of empty ones. The column list has to match the item select in number and
    // order, as the union takes its names from there.
    for (int i = 0; i < 3; ++i)
        pedacos += QStringLiteral("UNION ALL\n"
                                  "SELECT 'O', NULL, NULL, 0, NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL,\n"
                                  "       SUBSTR(N.OBSERVACOES_CORPO, %1, 130), NULL, %2\n"
                                  "  FROM NOVRA_MAT.NOTA_SAIDA N\n"
                                  " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND LENGTH(N.OBSERVACOES_CORPO) > %3\n")
                       .arg(1 + i * 130)
                       .arg(i + 1)
                       .arg(i * 130);
    TQuery *it = abreDaNota(QStringLiteral("Q_Itens_Avulsa"),
                          (QStringLiteral(" SELECT /*PRG#%1*/ TMP.* FROM (\n"
                                         "SELECT 'I' TIPO_LINHA, NS.CODIGO_PRODUTO, NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                                         "       NS.PESO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS,\n"
                                         "       NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
                                         "       CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal,\n"
                                         "       NULL OBSERVACAO_CORPO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO, 0 ORDEM\n") +
                                         kItensComClassificacao + QStringLiteral("\n"
                                         "%2) TMP\n"
                                         " ORDER BY TMP.ORDEM, TMP.SEQUENCIAL_ITEM_NOTA_SERVICO")).arg(L.tag, pedacos), QStringLiteral("SEQ_NOTA"));
    const ColunasUniao &c = L.uniao;
    linha = L.linhaItens;
    linhasPag = 0;
    descontoTransporte = 0;
    LinhasTransporte t = transporteAvulso(kRotulosLista, L.colTransportar, L.colDeTransporte);
    t.mascaras = mascarasDaLista();
    novaFolha(t, [this] { pe(nullptr); }, [this] { cabecalho(true); });
    totalItens = 0;
    for (it->First(); !it->Eof(); it->Next()) {
        auto f = [it](const char *campo) { return it->FieldByName(QString::fromLatin1(campo)); };
        // Observation rows carry no amount, so they leave the total as it is.
        if (f("TIPO_LINHA")->AsString() == QLatin1String("O")) {
            // Each carriage return ends a line; the text after the last one, when any, is one more.
            QString texto = f("OBSERVACAO_CORPO")->AsString();
            texto.remove(QLatin1Char('\n'));
            QStringList linhas = texto.split(QLatin1Char('\r'));
            // A text that ends in a carriage return splits into one empty piece too many; "A",
            // return, "B", return gives A, B and an empty end, which is dropped. Empty lines in
            // the middle stay and print as blank lines.
            if (linhas.last().isEmpty())
                linhas.removeLast();
            for (const QString &l : linhas) {
                abreLinhaUniao();
                P->Imp(linha, 1, l);
            }
            continue;
        }
        abreLinhaUniao();
        if (!f("CODIGO_PRODUTO")->IsNull())
            em(c.cod, alinha(FormatFloat(QStringLiteral("#####"), f("CODIGO_PRODUTO")->AsFloat()), 7));
        // Items in KG show quantity and weight in their own columns. Other units use a different
        // quantity column, show no weight, and leave it blank when the quantity is 0.
        const bool kg = f("CODIGO_UNIDADE_MEDIDA")->AsString() == QLatin1String("KG");
        const double quantidade = f("QUANTIDADE")->AsFloat();
        if (kg) {
            em(c.qtdKg, alinha(FormatFloat(QStringLiteral("00#.###"), quantidade), 7));
            em(c.pesoKg, alinha(FormatFloat(QStringLiteral("#,###,###.000"), f("PESO")->AsFloat()), 12));
        } else if (quantidade != 0) {
            em(c.qtdOutra, alinha(FormatFloat(QStringLiteral("00#.###"), quantidade), 7));
        }
        em(c.clas, f("Codigo_Classificacao")->AsString().left(4));
        em(c.cst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        em(c.un, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
        em(c.unit, alinha(FormatFloat(QStringLiteral("###,###,##0.0000"), f("VALOR_UNITARIO")->AsFloat()), 10));
        em(c.total, alinha(valor(f("VALOR_TOTAL")->AsFloat()), 10));
        em(c.icms, FormatFloat(QStringLiteral("#0.0"), f("ICMS")->AsFloat()));
        em(c.ipi, FormatFloat(QStringLiteral("#0.0"), f("IPI")->AsFloat()));
        em(c.ipiValor, alinha(valor(f("IPI_VALOR")->AsFloat()), 8));
        // Added once the item's line is open and before its further pieces, so a page turned by
        // the item's first line carries the sum without it and one turned by a later piece carries
        // it included.
        totalItens += f("VALOR_TOTAL")->AsFloat();
        descricaoEmPecas(f("DESCRICAO"), c.pedaco, c.pedaco, c.pecas - 1, [&](const QString &p) { em(c.desc, p); }, [this] { abreLinhaUniao(); });
    }
}

// The ICMS-group observations on the list's last page, from their line, each in its pieces.
void Impressao::observacoesGrupoUniao()
{
    const PecasTexto &p = L.obsGrupo;
    int l = L.linhaObsGrupo;
    // Each observation starts where the one before stopped; one that fills two lines pushes the
    // next down by two.
    observacoesGrupo([&](const QString &o) { l += pedacos({l, p.coluna}, JuntaLinhas(o), p.pecas, p.largura); });
}

// The additional data from the current line, a piece a line; the last piece only while the line
// before it stands above the legend.
void Impressao::adicionaisUniao()
{
    if (n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        return;
    const QString t = JuntaLinhas(TiraAcentos(s(QStringLiteral("OBSERVACOES_ADICIONAIS"))));
    for (int i = 0; i < L.pecasAdicionais && i * L.pedacoAdicionais < t.size(); ++i) {
        if (i == L.pecasAdicionais - 1 && L.linhaUltimoAdicional && linha - 1 >= L.linhaUltimoAdicional)
            break;
        // Prints on the current line first and moves afterwards, so `linha` ends one line below
        // the last piece.
        P->Imp(linha++, L.colAdicionaisCorrente, t.mid(i * L.pedacoAdicionais, L.pedacoAdicionais));
    }
}

void Impressao::inspecao()
{
    if (!L.produtor.linha)
        return;
    // A form may name the producer through its own hook; otherwise the name depends on the note
    // having a SIF value. Either way no value means no producer.
    const std::optional<QString> produtor = L.passos.produtor ? L.passos.produtor(aberta()) : ProdutorComSif(aberta());
    // The line is set even without a producer on forms that fix it, because the additional data
    // starts from there. When the text goes in pieces it is one line higher, as the pieces begin
    // at the line after the current one.
    if (produtor || L.produtorFixaLinha)
        linha = L.produtor.linha - (L.pedacoProdutor ? 1 : 0);
    if (!produtor)
        return;
    const QString texto = QStringLiteral("MERCADORIA PRODUZIDA POR ") + *produtor +
                          QStringLiteral(" SIF ") + s(QStringLiteral("SIF"));
    if (!L.pedacoProdutor) {
        P->Imp(L.produtor.linha, L.produtor.coluna, texto);
        return;
    }
    linha += pedacos({linha + 1, L.produtor.coluna}, JuntaLinhas(texto), 3, L.pedacoProdutor);
}

void Impressao::adicionaisCorrentes()
{
    // Set before the test for a text, so the line is the same whether or not the note has
    // additional data.
    if (L.linhaAntesAdicionais)
        linha = L.linhaAntesAdicionais;
    if (!L.colAdicionaisCorrente || n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        return;
    // Starts one line below the current one and leaves `linha` on the last piece printed, or where
    // it was if there was none.
    linha += pedacos({linha + 1, L.colAdicionaisCorrente}, JuntaLinhas(s(QStringLiteral("OBSERVACOES_ADICIONAIS"))), L.pecasAdicionais,
                     L.pedacoAdicionais);
}

void Impressao::pe(TQuery *itens)
{
    imprimeNumero(L.numeroFinal, ImpressaoNumero::Mascara);
    if (L.linhaPe) {
        if (L.colPeData)
            P->Imp(L.linhaPe, L.colPeData, data(n(QStringLiteral("DATA_EMISSAO"))));
        P->Imp(L.linhaPe, L.colPeCliente, (L.prefixoPeCliente + s(QStringLiteral("NOME_CLIENTE"))).left(L.cortePeCliente));
        P->Imp(L.linhaPe, L.colPeValor, QStringLiteral("Valor Total: ") + valor(d(QStringLiteral("VALOR_TOTAL"))));
        if (L.colPeNumero)
            P->ImpF(L.linhaPe, L.colPeNumero, FormatFloat(QStringLiteral("000000"), numero), L.fontePeNumero);
    }
    // The closing hook needs the item rows. Only the counted body passes them, so for the other
    // callers the hook does not run.
    if (!L.passos.aposPe || !itens)
        return;
    NotaAvulsaAberta a = aberta();
    L.passos.aposPe(a, itens);
}

// ---- Lower blocks -----------------------------------------------------------------------------

void Impressao::blocosInferiores()
{
    const std::optional<TFonte> &f = L.fonteBlocos;
    if (L.observacoesFixas.linha) {
        // From their line, or below the last item line of a full item area.
        pedacos({std::max(L.observacoesFixas.linha, linha), L.observacoesFixas.coluna}, JuntaLinhas(s(QStringLiteral("OBSERVACOES_CORPO"))), 4,
                L.pedacoObservacoesFixas);
    }
    const QString zero = QStringLiteral("0,00");
    // Any type but "2" counts as paid by the sender; the note queries deliver only '1' and '2'.
    const bool cif = s(QStringLiteral("TIPO_FRETE")) != QLatin1String("2");
    // The order of the values is the order of the form's positions, which other places address by
    // the same index (the IPI columns in parametrosDaEmpresa(), for example), so a value cannot be
    // moved here alone. The substitution fields fall back to zero on forms whose query does not
    // ask for them, and the seventh field prints zero on all forms.
    const QString totais[NTotais] = {valor(d(QStringLiteral("BASE_ICMS"))),
                                     valor(d(QStringLiteral("IMPOSTO_ICMS"))),
                                     L.substituicao ? valor(d(QStringLiteral("BASE_ICMS_SUBSTITUICAO"))) : zero,
                                     L.substituicao ? valor(d(L.campoValorSt)) : zero,
                                     valor(d(QStringLiteral("TOTAL_PRODUTOS"))),
                                     L.freteSoFob && cif ? zero : valor(d(QStringLiteral("FRETE"))),
                                     zero,
                                     valor(d(QStringLiteral("DESPESAS_ACESSORIAS"))),
                                     valor(d(L.campoIpi)),
                                     valor(d(QStringLiteral("VALOR_TOTAL")))};
    for (int i = 0; i < NTotais; ++i) {
        // A total with a width is right-aligned without a font of its own; the others print at
        // their column in the blocks' font.
        if (L.totais[i].linha && L.larguraTotais[i])
            ImpAlinhadoDireita(P, L.totais[i].linha, L.totais[i].coluna, totais[i], L.larguraTotais[i]);
        else
            impF(L.totais[i], totais[i], f);
    }
    QString cidade = s(QStringLiteral("CIDADE_TRANSPORTADORA"));
    if (L.corteCidadeTransp)
        cidade = cidade.left(L.corteCidadeTransp);
    // Bound by position to the form's carrier fields in the same way. fechamento() later reprints
    // carrier, address and city from the same positions without their accents.
    const QString transporte[NTransporte] = {s(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
                                             s(QStringLiteral("TIPO_FRETE")),
                                             s(QStringLiteral("PLACA_VEICULO")),
                                             L.documentoTranspPorTipo
                                                 ? DocumentoTransportadora(s(QStringLiteral("CGC_TRANSPORTADORA")), s(QStringLiteral("TIPO_PESSOA_TRANSP")))
                                                 : s(QStringLiteral("CGC_TRANSPORTADORA")),
                                             s(QStringLiteral("ENDERECO_TRANSPORTADORA")),
                                             cidade,
                                             s(QStringLiteral("UF_TRANSPORTADORA")),
                                             s(QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
                                             s(QStringLiteral("QUANTIDADE_VOLUMES")),
                                             s(QStringLiteral("ESPECIE_VOLUMES")),
                                             AlinhaDireita(FormatFloat(L.formatoPeso, d(QStringLiteral("PESO_BRUTO"))), L.larguraPeso),
                                             AlinhaDireita(FormatFloat(L.formatoPeso, d(QStringLiteral("PESO_LIQUIDO"))), L.larguraPeso)};
    for (int i = 0; i < NTransporte; ++i)
        impF(L.transporte[i], transporte[i], i == Placa && L.placaComp12 ? std::optional<TFonte>(TFonte::comp12) : f);
    if (L.adicionais.linha && !n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        pedacos(L.adicionais, JuntaLinhas(s(QStringLiteral("OBSERVACOES_ADICIONAIS"))), L.pecasAdicionais, L.pedacoAdicionais, L.fonteAdicionais);
    for (const TextoFixo &t : L.textosFixos)
        P->Imp(t.linha, t.coluna, t.texto);
    imp(L.postoFiscal, textoPostoFiscal());
    // For the one item list this puts the number on the last page; on the pages before it the
    // footer of the page break does so.
    if (L.itens == Itens::Lista)
        imprimeNumero(L.numeroRodape);
}

void Impressao::resumo()
{
    if (!L.linhaResumo)
        return;
    if (L.itens == Itens::Uniao)
        linha = L.linhaResumo;  // where the additional data starts when the summary has no row
    // The rows are the note's recorded taxes of one type. DISTINCT merges equal lines, and some
    // forms cut the operation code to its whole part first, so 5102.1 and 5102.2 with equal
    // figures become one line.
    auto r = abreDaNota(QStringLiteral("Q_Resumo_Avulsa"),
                      QStringLiteral("SELECT /*PRG#%1*/ DISTINCT %2 CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO,\n"
                                     "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO\n"
                                     "  FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                     " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND TIPO_IMPOSTO = 1 AND TIPO_TRIBUTACAO = 1\n"
                                     " ORDER BY 1, 2")
                          .arg(L.tag, L.resumoOperacaoInteira ? QStringLiteral("TRUNC(CODIGO_NATUREZA_OPERACAO)") : QStringLiteral("CODIGO_NATUREZA_OPERACAO")), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // Leaves `linha` untouched and prints no title; blocosListaItens() relies on the first to tell
    // an empty summary from a printed one.
    if (r->IsEmpty())
        return;
    if (L.resumoComTitulo)
        P->Imp(L.linhaResumo, L.colTituloResumo ? L.colTituloResumo : L.colResumo[0] - 1, L.tituloResumo);
    int l = L.linhaResumo + 1;
    for (r->First(); !r->Eof(); r->Next(), ++l) {
        // Ends on the last row, or one below it for the union list, whose additional data starts
        // on the current line rather than after it.
        linha = L.itens == Itens::Uniao ? l + 1 : l;
        auto c = [&r](const char *n) { return r->FieldByName(QString::fromLatin1(n)); };
        const double op = c("CODIGO_NATUREZA_OPERACAO")->AsFloat();
        // A whole code prints without decimals, 5102 as 5102, and any other with one, 5102.1 as
        // 5102.1.
        const QString codigo = op == qint64(op) ? QString::number(qint64(op)) : QString::number(op, 'f', 1);
        P->Imp(l, L.colResumo[0], AlinhaDireita(codigo, 7));
        P->Imp(l, L.colResumo[1], AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), c("BASE_CALCULO")->AsFloat()), 12));
        P->Imp(l, L.colResumo[2], AlinhaEsquerda(c("OBSERVACAO")->AsString(), 22));
        P->Imp(l, L.colResumo[3], AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), c("IMPOSTO_DEBITADO")->AsFloat()), 12));
        P->Imp(l, L.colResumo[4], FormatFloat(QStringLiteral("##0.00"), c("ALIQUOTA")->AsFloat()));
    }
}

void Impressao::legenda()
{
    if (!L.linhaLegenda)
        return;
    auto cf = abreDaNota(QStringLiteral("Q_Legenda_Avulsa"),
                       QStringLiteral("SELECT /*PRG#%1*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, CF.codigo_ncm Classificacao_Fiscal\n"
                                      "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                                      "  LEFT JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
                                      "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                                      " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA")
                           .arg(L.tag), QStringLiteral("SEQ_NOTA"));
    // Divides by the number of columns, so a form with a legend line must list at least one. With
    // four columns the fifth classification opens the second line, and without the switch the loop
    // ends after eight.
    const int porLinha = int(L.colLegenda.size());
    int i = 0;
    for (cf->First(); !cf->Eof() && (L.legendaSemLimite || i < 2 * porLinha); cf->Next(), ++i)
        P->Imp(L.linhaLegenda + i / porLinha, L.colLegenda[size_t(i % porLinha)],
               cf->FieldByName(QStringLiteral("Codigo_Classificacao"))->AsString() + QLatin1Char('-') +
                   cf->FieldByName(QStringLiteral("Classificacao_Fiscal"))->AsString());
}

}  // namespace

// Stores what the print made final: printed state, number, state of the client, renumbered titles
// and, when asked, the company's counter. All of it stands in one unit of work, so a failure
// before the confirmation leaves none of it half done.
void GravaNotaAvulsaImpressa(const QString &tag, double sequencial, double empresa, double numero, const QString &uf, bool contador)
{
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    UnidadeTrabalho unidade(db, QStringLiteral("NOTA_AVULSA_GRAVA"));
    auto nota = NovaConsulta(QStringLiteral("UPDATE /*PRG#%1*/ NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = :nota\n"
                                            " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida")
                                 .arg(tag));
    nota->ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    nota->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencial);
    nota->ExecSQL();
    // Only a state's code: a foreign client's or a property's without state keeps the note's own.
    static const QRegularExpression sigla(QStringLiteral("^[A-Z]{2}$"));
    // An empty text or a placeholder such as "." does not match two capital letters, and "EX" is
    // ruled out by name, so in those cases the second update is skipped.
    if (sigla.match(uf).hasMatch() && uf != QLatin1String("EX")) {
        auto estado = NovaConsulta(QStringLiteral("UPDATE /*PRG#%1*/ NOVRA_MAT.NOTA_SAIDA SET UF = :UF WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida").arg(tag));
        estado->ParamByName(QStringLiteral("UF"))->SetAsString(uf);
        estado->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencial);
        estado->ExecSQL();
    }
    // The title keeps its tail from the first "-" under the note's number; without one it is the
    // number alone.
    auto titulos = NovaConsulta(
        QStringLiteral("UPDATE /*PRG#%1*/ NOVRA_FIN.TITULO_RECEBER\n"
                       "   SET NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(NUMERO_TITULO, '-'), 0, NULL, SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')))\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                       "                                        WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)")
            .arg(tag));
    // Bound as a whole number, so that the text built from it in the statement holds digits only.
    titulos->ParamByName(QStringLiteral("nota"))->SetAsInteger(int(numero));
    titulos->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencial);
    titulos->ExecSQL();
    // The counter moves in the same unit of work as the note that used the number, so neither is
    // stored without the other.
    if (contador)
        GravaSequenciaFormulario(tag, empresa, numero);
    unidade.confirma();
}

QString NotaAvulsaAberta::texto(const QString &campo) const { return nota->FieldByName(campo)->AsString(); }
double NotaAvulsaAberta::numero(const QString &campo) const { return nota->FieldByName(campo)->AsFloat(); }

std::optional<QString> ProdutorComSif(const NotaAvulsaAberta &n, bool comEmpresa9)
{
    // SIF and the company's name are in the note query when the form asks for the company's data,
    // so forms that use this need that switch. Without a SIF value there is no producer line.
    if (n.nota->FieldByName(QStringLiteral("SIF"))->IsNull())
        return std::nullopt;
    return NomeProdutor(int(n.numero(QStringLiteral("CODIGO_EMPRESA"))), comEmpresa9, n.texto(QStringLiteral("RAZAO_SOCIAL_EMPRESA")));
}

bool ControlaFormulario()
{
    // A setting that was not made counts as on. On means that numeroDaNota() leaves a note its own
    // number instead of allocating one, and that simply marked notes also get their series.
    const QVariant controla = ValorConfiguracao(QStringLiteral("controla_formulario"));
    return controla.isNull() || controla.toDouble() != 0;
}

void RecusaNotaSemNumero(double sequencial)
{
    // The message names the note by its key, as it has no number to show, and Abort() then ends
    // the run.
    MessageBox(QStringLiteral("A nota de sequencial %1 não possui número: informe o número da nota antes de imprimi-la.").arg(qint64(sequencial)),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    Abort();
}

// The length test comes first because a negative count of blanks makes no sense; a text as long as
// the width or longer is returned uncut.
QString PreencheEsquerda(const QString &t, int largura) { return t.size() >= largura ? t : QString(largura - t.size(), QLatin1Char(' ')) + t; }

QString DocumentoAvulso(const QString &tipo, const QString &d)
{
    // Kind "J" groups 14 digits as 2, 3, 3, 4 and 2; any other kind groups 11 digits as 3, 3, 3
    // and 2. The digits are taken by position, so the number must come without punctuation. An
    // empty number still yields the marks between the groups.
    if (tipo == QLatin1String("J"))
        return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
}

// The object lives for this one call. Queries made under a given owner stay with it and are found
// again by name at the next print.
void ImprimeNotasAvulsas(QObject *dono, TRDprint *impressora, const FormularioAvulso &form) { Impressao(dono, impressora, form).executa(); }

}  // namespace layout

// ---- One item list in the form's own columns --------------------------------------------------

namespace layout {
namespace {

// The notes of a form on the client's own columns; every note under the key, whatever its origin.
QString sqlNotasClienteProprio(const FormularioAvulso &f)
{
    // Takes the place of the general query for forms with that switch. It selects fewer columns
    // (no company data, trade name or volume mark), so a field a form of this kind reads by name
    // has to be added here first. It joins no rural property, so the client's own address prints.
    return QStringLiteral(
               "SELECT /*PRG#%1*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.CODIGO_EMPRESA, NS.SITUACAO, NS.SERIE, NS.DATA_SAIDA, NS.DATA_EMISSAO,\n"
               "       NVL(NS.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS, NVL(NS.VALOR_TOTAL, 0) VALOR_TOTAL, NS.OBSERVACOES_CORPO, NS.OBSERVACOES_ADICIONAIS,\n"
               "       NVL(NS.FRETE, 0) FRETE, NVL(NS.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES,\n"
               "       NVL(NS.PESO_BRUTO, 0) PESO_BRUTO, NVL(NS.PESO_LIQUIDO, 0) PESO_LIQUIDO, NVL(NS.VALOR_IPI, 0) VALOR_IPI, NS.PLACA_VEICULO,\n"
               "       DECODE(NS.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
               "       C.RAZAO_SOCIAL NOME_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.BAIRRO BAIRRO_CLIENTE, C.CIDADE CIDADE_CLIENTE,\n"
               "       C.TIPO_PESSOA, C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE, DECODE(C.UF, 'EX', NULL, C.FONE) FONE_CLIENTE,\n"
               "       DECODE(C.UF, 'EX', NULL, C.CGC) CGC_CLIENTE, DECODE(C.UF, 'EX', NULL, C.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
               "       DECODE(C.UF, 'EX', NULL, C.CEP) CEP_CLIENTE, DECODE(C.UF, 'EX', NULL, C.UF) UF_CLIENTE,\n"
               "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA,\n"
               "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
               "       CP.DESCRICAO DESCRICAO_CATEGORIA, TC.DESCRICAO RAMO_ATIVIDADE,\n"
               "       NOVRA_VEN.CODIGO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
               "       NOVRA_VEN.DESCRICAO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
               "       NOVRA_FIS.ALIQUOTA_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS, NOVRA_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
               "       NOVRA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS, NOVRA_FIS.VALOR_IPI(NS.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI\n"
               "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
               "  LEFT JOIN NOVRA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
               " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA")
        .arg(f.tag);
}

}  // namespace

void Impressao::titulosPares()
{
    if (!L.titulosPares.linha)
        return;
    // Configured due date, titles of every kind, ordered by the date's text and then by number.
    auto t = abreTitulos({true, false, true, QStringLiteral("T.NUMERO_TITULO")});
    // The due date as its text: the titles follow that text, not the date.
    int i = 0;
    for (t->First(); !t->Eof(); t->Next(), ++i) {
        // Two titles share a line: the first and second stand left and right on the first line,
        // the third left on the next. The six columns are number, due date and value for each
        // half. There is no upper limit on the lines.
        const int l = L.titulosPares.linha + i / 2;
        const int *c = L.colTitulosPares + (i % 2) * 3;
        P->Imp(l, c[0], t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString());
        P->Imp(l, c[1], t->FieldByName(QStringLiteral("VENCIMENTO"))->AsString());
        P->Imp(l, c[2], AlinhaDireita(valor(t->FieldByName(QStringLiteral("VALOR"))->AsFloat()), 21));
    }
}

void Impressao::listaItens()
{
    const ListaItens &c = *L.listaItens;
    // A form that gives observations no column gets the plain item statement, and the choice of
    // query, its tag and its order all follow from this.
    const bool comObservacoes = c.colObservacao != 0;
    // The items and, on the forms that list them, the ICMS-group observations after them: the rows
    // without product code last, the observations after those items.
    const QString itens = (QStringLiteral(
                              "SELECT %1NS.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM, NULL OBSERVACAO, NS.CODIGO_PRODUTO, NS.DESCRICAO, NS.TIPO,\n"
                              "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
                              "       DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF,\n"
                              "       NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
                              "       CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal, 0 ORDEM\n") +
                              kItensComClassificacao + QStringLiteral("\n"))
                              .arg(comObservacoes ? QString() : QStringLiteral("/*PRG#%1*/ ").arg(L.tag));
    // In the union the program tag moves to the outer select. The order puts coded products first,
    // by code, then the rows without one; among those the 0 or 1 of ORDEM sets items before
    // observations.
    const QString sql =
        comObservacoes
            ? QStringLiteral("SELECT /*PRG#%1*/ TMP.* FROM (\n%2"
                             "UNION ALL\n"
                             "SELECT 0, O.OBSERVACAO, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, 1\n"
                             "  FROM (%3) O\n"
                             ") TMP\n"
                             " ORDER BY CASE WHEN TMP.CODIGO_PRODUTO IS NULL THEN 1 ELSE 0 END, TMP.CODIGO_PRODUTO, TMP.ORDEM, TMP.ID_ITEM, TMP.OBSERVACAO")
                  .arg(L.tag, itens, sqlObservacoesGrupo(L.tag, QStringLiteral("SEQ_NOTA")))
            : itens + QStringLiteral(" ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO");
    TQuery *it = abreDaNota(QStringLiteral("Q_Itens_Avulsa"), sql, QStringLiteral("SEQ_NOTA"));
    auto f = [it](const char *campo) { return it->FieldByName(QString::fromLatin1(campo)); };
    auto observacao = [&f] { return !f("OBSERVACAO")->IsNull(); };
    // Further description pieces are counted as they print.
    iniciaLista(it, true);
    // A value in its width: padded before its text, or trimmed and placed by its characters.
    auto valorEm = [this, &c](int coluna, const QString &t, int largura) {
        if (!coluna)
            return;
        // Padding before the text overwrites whatever stands to its left on the line, while
        // placing it by its own characters leaves a neighbour's overrun visible. The form says
        // which it needs.
        if (c.alinhaAparado)
            ImpAlinhadoDireita(P, linha, coluna, t, largura);
        else
            P->Imp(linha, coluna, largura ? alinha(t, largura) : t);
    };
    for (it->First(); !it->Eof(); it->Next()) {
        ++linhasPag;
        if (observacao()) {
            observacaoDaLista(f("OBSERVACAO"), c.colObservacao);
            continue;
        }
        const QString descricao = JuntaLinhas(TiraAcentos(f("DESCRICAO")->AsString()));
        // On forms with a width for plain texts, a row shows its figures only if it is a product,
        // has a quantity and its description is short enough. The other rows print code and
        // description alone, do not enter the carried total, and use the wider pieces chosen
        // below.
        const bool comValores = !c.pedacoTexto || (f("QUANTIDADE")->AsFloat() != 0 && f("TIPO")->AsString() == QLatin1String("P") &&
                                                   descricao.size() <= c.limiteValores);
        valorEm(c.cod, f("CODIGO_PRODUTO")->AsString(), c.larguraCod);
        if (comValores) {
            valorEm(c.peso, FormatFloat(QStringLiteral("#####.00"), f("PESO")->AsFloat()), c.larguraPeso);
            // A cut of 0 means uncut, and -1 makes left() return the whole text.
            em(c.clas, f("Codigo_Classificacao")->AsString().left(c.corteClas ? c.corteClas : -1));
            em(c.cst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
            em(c.un, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(c.corteUn ? c.corteUn : -1));
            valorEm(c.qtd, FormatFloat(c.formatoQtd, f("QUANTIDADE")->AsFloat()), c.larguraQtd);
            valorEm(c.unit, FormatFloat(c.formatoUnit, f("VALOR_UNITARIO")->AsFloat()), c.larguraUnit);
            valorEm(c.total, valor(f("VALOR_TOTAL")->AsFloat()), c.larguraTotal);
            TField *icms = f("ICMS");
            valorEm(c.icms,
                    c.icmsPorcento ? FormatFloat(icms->IsNull() ? QStringLiteral("##%") : QStringLiteral("0%"), icms->AsFloat())
                                   : FormatFloat(c.formatoIcms, icms->AsFloat()),
                    c.larguraIcms);
            em(c.ipi, FormatFloat(c.formatoIpi, f("IPI")->AsFloat()));
            valorEm(c.ipiValor, valor(f("IPI_VALOR")->AsFloat()), c.larguraIpiValor);
            totalItens += f("VALOR_TOTAL")->AsFloat();
        }
        const int largura = comValores ? c.pedaco : c.pedacoTexto;
        // A piece counts on the page it prints on, so a full page always goes on before it.
        descricaoEmPecas(f("DESCRICAO"), largura, largura, c.pecas - 1, [&](const QString &p) { em(c.desc, p); }, [this] {
            // avancaLinhaItem() may reset the page's count to 0, so the piece is counted after the
            // call and belongs to the page it prints on.
            ++contagem;
            avancaLinhaItem();
            ++linhasPag;
        });
        avancaLinhaItem();
    }
}

// The blocks that follow the item list: the ICMS-group observations, the body observation, the
// summary, the additional data from the line it leaves, the due dates, the legend and the foot.
void Impressao::blocosListaItens()
{
    const ListaItens &c = *L.listaItens;
    // With a short list the observations follow the items, leaving one blank line; otherwise they
    // stand at their fixed line.
    if (c.obsGrupo.linha) {
        // `linha` is the line after the last item line.
        int l = c.linhaObsGrupoPerto && linha < c.linhaObsGrupoPerto ? linha + 1 : c.obsGrupo.linha;
        observacoesGrupo(
            [&](const QString &o) {
                const QString t = JuntaLinhas(o);
                for (const QString &peca : {t.mid(0, 139), t.mid(139, 298), t.mid(298, 450)})
                    if (!peca.isEmpty())
                        P->Imp(l++, c.obsGrupo.coluna, peca);
            },
            c.regimeDecreto ? QStringLiteral("\n   AND (NVL(G.REGIME_RICMS_DECRETO_49113, 0) = 0\n"
                                             "        OR (G.REGIME_RICMS_DECRETO_49113 = 1 AND NVL(C.REGIME_RICMS_DECRETO_49113, 0) = 1))")
                            : QString());
    }
    if (c.obsCorpo.linha) {
        const QString t = JuntaLinhas(s(QStringLiteral("OBSERVACOES_CORPO")));
        imp(c.obsCorpo, t.left(150));
        imp(Pos{c.obsCorpo.linha + 1, c.obsCorpo.coluna}, t.mid(150, 150));
    }
    if (L.linhaResumo) {
        // Zero serves as a marker: resumo() changes `linha` only when it has rows. The text after
        // it then starts at the fixed line below the summary, or in the summary's own place when
        // there was none.
        linha = 0;
        resumo();
        linha = linha ? c.linhaAposResumo : L.linhaResumo;
    }
    if (c.colAdicionais && !n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) {
        const QString t = JuntaLinhas(s(QStringLiteral("OBSERVACOES_ADICIONAIS")));
        // The first piece at the current line, each further one on the next; from the fifth on
        // only while the line before stands above the limit.
        P->Imp(linha, c.colAdicionais, t.left(70));
        for (int i = 1; i < 7 && t.size() > i * 70; ++i) {
            if (i >= 4 && linha >= c.linhaLimiteAdicionais)
                break;
            P->Imp(++linha, c.colAdicionais, t.mid(i * 70, 70));
        }
    }
    if (c.vencimentos.linha) {
        // One title: its date; more: each distinct date after " / ".
        auto t = abreTitulos(kTitulosProprios);
        QString texto = QStringLiteral("Data Vencimento: ");
        const bool varios = t->RecordCount() > 1;
        QVariant anterior;
        for (t->First(); !t->Eof(); t->Next()) {
            TField *vencimento = t->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
            const QVariant esta = vencimento->IsNull() ? QVariant() : QVariant(vencimento->AsDateTime());
            // Comparing with the date before is enough to drop repeats because the titles come in
            // date order. The record number keeps a first title without a date from being mistaken
            // for a repeat.
            if (t->RecNo() > 1 && esta == anterior)
                continue;
            anterior = esta;
            texto += (varios ? QStringLiteral(" / ") : QString()) + data(vencimento);
        }
        // The line is cut at 60 characters, so a long row of dates ends there.
        imp(c.vencimentos, texto.left(60));
    }
    legenda();
    pe(nullptr);
}

void MarcaNotaAvulsaComSerie(const QString &tag, double sequencial, bool serie)
{
    // Opens no unit of work itself: gravaPendentes() calls it inside the job's, and
    // MarcaNotaAvulsaImpressa() puts one around it. The number, titles and counter are not
    // touched.
    auto nota = NovaConsulta(QStringLiteral("UPDATE /*PRG#%1*/ NOVRA_MAT.NOTA_SAIDA \n"
                                            "   SET SITUACAO = 'I' %2\n"
                                            " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ")
                                 .arg(tag, serie ? QStringLiteral(", SERIE = 'U' ") : QString()));
    nota->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencial);
    nota->ExecSQL();
}

}  // namespace layout

namespace layout {
namespace {

// The items of the one item list by columns: the code as the database prints it in eight places.
QString sqlItensPorColunas(const QString &tag)
{
    return QStringLiteral("SELECT /*PRG#%1*/ TO_CHAR(CODIGO_PRODUTO, '9999999') CODIGO_PRODUTO, DESCRICAO,\n"
                          "       DECODE(CODIGO_UNIDADE_MEDIDA, '0', 0, QUANTIDADE) QUANTIDADE, PESO,\n"
                          "       DECODE(CODIGO_UNIDADE_MEDIDA, '0', 0, VALOR_UNITARIO) VALOR_UNITARIO, VALOR_TOTAL, INSS, IRRF, IPI, ICMS,\n"
                          "       CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, IPI_VALOR\n"
                          "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                          " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO")
        .arg(tag);
}

}  // namespace

namespace {

// For the preview the numbers follow the company's counter without the lock; every note of the
// company in the job takes the next one.
double Impressao::numeroDaPrevia(bool &grava)
{
    // With form control on no number is proposed: the note shows its own, and the form's switch
    // decides whether it is stored.
    if (ControlaFormulario()) {
        grava = L.gravaSemNumeracao;
        return d(QStringLiteral("NOTA_SAIDA"));
    }
    // Made at the job's first note and kept for the rest, so that the numbers run on from note to
    // note. The last argument asks for reading without the lock.
    if (!numeros)
        numeros = std::make_unique<NumeracaoDasNotas>(Q->database(), L.tag, QStringLiteral("NOTA_AVULSA_PREVIA"), L.pulaMilhao, false);
    const double empresa = d(QStringLiteral("CODIGO_EMPRESA"));
    const double numero = numeros->proximo(empresa);
    // emplace() leaves an existing entry alone. If the counter stands so that a company's three
    // notes get 501, 502 and 503, the entry stays 501, the number conferePrevia() expects to find
    // again.
    primeiros.emplace(empresa, numero);
    return numero;
}

// Just before the preview sends: the lock, and each company's next number read again under it.
// Another station's number since the preview cancels the print; the lock then goes with it.
void Impressao::conferePrevia()
{
    // Nothing to check when no number was proposed, and nothing to take twice when the lock is
    // already held from an earlier sending of the same job.
    if (primeiros.empty() || unidadePrevia)
        return;
    auto unidade = std::make_unique<UnidadeTrabalho>(Q->database(), QStringLiteral("NOTA_AVULSA_PREVIA"));
    // Only the first number of a company is compared: if it is still the next one, the ones after
    // it are free too. The map is walked by ascending company, so stations that lock several
    // companies do so in the same order.
    for (const auto &[empresa, primeiro] : primeiros)
        if (ProximoNumeroFormulario(L.tag, empresa, true) != primeiro)
            throw Exception(TextoNumeroTomado(primeiro, empresa, QStringLiteral("as notas"), true));
    // Kept only after all companies passed. Until then the local pointer owns the lock, and an
    // exception releases it on the way out.
    unidadePrevia = std::move(unidade);
}

// The note's company parameters and what they switch on the note's form.
void Impressao::parametrosDaEmpresa()
{
    // Cleared for each note, as a company without a row would otherwise print with the parameters
    // of the note before.
    parametros = {};
    // Forms that use none of the parameters are spared the query for each note.
    if (!L.passos.formaDaNota && !L.passos.emLugarDoResumo && !L.colunasItemIpi && !L.colTotaisIpi)
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#%1*/ NVL(IMPRIME_TIPO_NOTA, 0) IMPRIME_TIPO_NOTA, NVL(IMPRIME_IPI_NOTA, 0) IMPRIME_IPI_NOTA,\n"
                                         "       NVL(PERCENTUAL_BASE, 0) PERCENTUAL_BASE, NVL(IMPRIME_FRETE_NOTA, 0) IMPRIME_FRETE_NOTA\n"
                                         "  FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa")
                              .arg(L.tag));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(d(QStringLiteral("CODIGO_EMPRESA")));
    q->Open();
    if (!q->IsEmpty())
        parametros = {q->FieldByName(QStringLiteral("IMPRIME_TIPO_NOTA"))->AsFloat(), q->FieldByName(QStringLiteral("IMPRIME_IPI_NOTA"))->AsFloat(),
                   q->FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat(), q->FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsFloat()};
    // Changes the note's own copy of the form: the item columns, and one common column for the
    // substitution value and the IPI. The next note starts from the base form again.
    if (parametros.ipiNota == 1) {
        if (L.colunasItemIpi)
            L.colunasItem = L.colunasItemIpi;
        if (L.colTotaisIpi)
            L.totais[ValorSt].coluna = L.totais[Ipi].coluna = L.colTotaisIpi;
    }
}

// An item line of the one item list by its columns; each further piece of the description on a
// line of its own, each line checked for the page's end.
void Impressao::itemPorColunas(TQuery *it)
{
    const ColunasItemAvulso &c = *L.colunasItem;
    auto f = [it](const char *campo) { return it->FieldByName(QString::fromLatin1(campo)); };
    // A column of 0 skips the field, and a width of 0 prints the text as it is, starting at the
    // column.
    auto campo = [this](const CampoItemAvulso &cp, const QString &texto) {
        if (cp.coluna)
            P->Imp(linha, cp.coluna, cp.largura ? PreencheEsquerda(texto, cp.largura) : texto);
    };
    auto numero = [&](const CampoItemAvulso &cp, const char *nome) { campo(cp, FormatFloat(cp.mascara, f(nome)->AsFloat())); };
    if (c.cod && !f("CODIGO_PRODUTO")->IsNull())
        P->Imp(linha, c.cod, PreencheEsquerda(f("CODIGO_PRODUTO")->AsString(), c.larguraCod));
    numero(c.peso, "PESO");
    campo(c.cst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    campo(c.un, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
    numero(c.qtd, "QUANTIDADE");
    numero(c.unit, "VALOR_UNITARIO");
    numero(c.total, "VALOR_TOTAL");
    numero(c.icms, "ICMS");
    numero(c.ipi, "IPI");
    if (c.ipiValor.coluna)
        P->Imp(linha, c.ipiValor.coluna, AlinhaDireita(FormatFloat(c.ipiValor.mascara, f("IPI_VALOR")->AsFloat()), c.ipiValor.largura));
    // Precedes the description because pecaDaLista() may turn the page and carry the total.
    totalItens += f("VALOR_TOTAL")->AsFloat();
    descricaoEmPecas(f("DESCRICAO"), c.pedaco, c.pedaco, c.pecas - 1, [&](const QString &p) { P->Imp(linha, c.desc, p); }, [this] { pecaDaLista(); });
    avancaLinhaItem();
}

// After the lower blocks: the body observation at its place, the freight-service block or the
// tax summary, and the closing lines.
void Impressao::fechamento()
{
    // The conjugated form's carrier texts go without accents, printed again over themselves.
    if (L.conjugado || (L.continuado && L.continuado->semAcentos)) {
        const std::vector<Pos> transporte(L.transporte, L.transporte + NTransporte);
        semAcentos(L.transporte[Transportadora], s(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")), transporte);
        semAcentos(L.transporte[EndTransp], s(QStringLiteral("ENDERECO_TRANSPORTADORA")), transporte);
        semAcentos(L.transporte[CidTransp], s(QStringLiteral("CIDADE_TRANSPORTADORA")), transporte);
    }
    if (L.observacaoCorpo.linha) {
        const QString t = JuntaLinhas(s(QStringLiteral("OBSERVACOES_CORPO")));
        const Pos &o = L.observacaoCorpo;
        // A text up to the limit prints whole on one line. A longer one is split in two with
        // widths of their own, and what exceeds both is left out.
        if (t.size() > L.limiteObservacaoCorpo) {
            P->Imp(o.linha, o.coluna, t.left(L.pedacoObservacaoCorpo));
            P->Imp(o.linha + 1, o.coluna, t.mid(L.pedacoObservacaoCorpo, L.restoObservacaoCorpo));
        } else if (!t.isEmpty()) {
            P->Imp(o.linha, o.coluna, t);
        }
    }
    // The hook prints its own block and answers true, or answers false to let the usual summary
    // print.
    if (L.passos.emLugarDoResumo) {
        NotaAvulsaAberta a = aberta();
        if (!L.passos.emLugarDoResumo(a) && L.linhaResumo) {
            // The summary's title stands also over a note without tax rows.
            P->Imp(L.linhaResumo, L.colTituloResumo ? L.colTituloResumo : L.colResumo[0] - 1, L.tituloResumo);
            resumo();
        }
    }
    if (!L.linhaFechamento)
        return;
    // The text may take up to four lines. Three pieces move the line by two, onto the last of
    // them, and none leaves it where it is; the maximum guards the case of none.
    linha = L.linhaFechamento;
    // The current line stays at the last piece's.
    if (!n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        linha += std::max(0, pedacos({linha, 1}, JuntaLinhas(s(QStringLiteral("OBSERVACOES_ADICIONAIS"))), 4, 80) - 1);
    // From here on `n` is the open note handed to the hooks and hides the member function that
    // reads fields by that name, so fields have to be read above this line.
    NotaAvulsaAberta n = aberta();
    if (L.passos.antesDoCanhoto)
        L.passos.antesDoCanhoto(n);
    P->Imp(++linha, L.colFechamento, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    if (L.passos.aposCanhoto)
        L.passos.aposCanhoto(n);
}

// The next number under the lock, which the job's unit of work holds until its notes are written.
double Impressao::numeroDoTrabalho()
{
    // Made at the first note that needs a number and held in the member, so the numbers of the
    // whole job hang on one unit of work that executa() confirms at the end.
    if (!numeros)
        numeros = std::make_unique<NumeracaoDasNotas>(Q->database(), L.tag, QStringLiteral("NOTA_AVULSA_NUMERACAO"), L.pulaMilhao);
    return numeros->proximo(d(QStringLiteral("CODIGO_EMPRESA")));
}

// Products and services in their areas of the page, the titles above them, the body observation,
// the ISS, services and products totals and the retained taxes; a note that does not fit goes on
// over continuation pages with its amount carried.
void Impressao::conjugado()
{
    const ConjugadoAvulso &c = *L.conjugado;
    // The form's texts go without accents: the header's, printed again over themselves.
    cabecalhoSemAcentos(L.horaSaida);
    // Titles, the value right-aligned; a note numbered in this job shows them as its write-back
    // renumbers them.
    titulosEmSlots(c.titulos, c.larguraValorTitulo, L.numeroNoTrabalho && s(QStringLiteral("SITUACAO")) != QLatin1String("I"));

    // Ordering by kind puts products ("P") before services ("S"), so both areas of a page fill in
    // one pass over the rows.
    TQuery *it = abreDaNota(QStringLiteral("Q_Itens_Conjugado"),
                          QStringLiteral("SELECT /*PRG#%1*/ NS.CODIGO_PRODUTO, NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                                         "       NS.PESO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS,\n"
                                         "       NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, P.OBSERVACAO, NS.TIPO\n"
                                         "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO NS\n"
                                         "  LEFT JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                                         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                         " ORDER BY NS.TIPO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO")
                              .arg(L.tag), QStringLiteral("SEQ_NOTA"));
    auto f = [it](const char *campo) { return it->FieldByName(QString::fromLatin1(campo)); };
    // The estimate: a line an item, one more for a long observation.
    estimativa = 0;
    // Two items, one of them with an observation longer than its first piece, make 3. Further
    // description pieces are added when they print.
    for (it->First(); !it->Eof(); it->Next())
        estimativa += 1 + (!f("OBSERVACAO")->IsNull() && f("OBSERVACAO")->AsString().size() > c.pedacoObs ? 1 : 0);
    prodLinha = c.linhaProdutos;
    servLinha = c.linhaServicos;
    itensPag = 0;
    LinhasTransporte t = transporteAvulso(kRotulosBlocos, L.colTransportar, L.colDeTransporte);
    t.mascaras = mascarasDaLista();
    // The continuation header's operation keeps its accents, its client texts go without.
    novaFolha(t, [this, &c] { imprimeNumero(c.stub, ImpressaoNumero::Decimal); },
              [this, &c] { cabecalhoDeContinuacao(c.numeroContinuacao, L.corteNatureza, true, false); });
    transporte = totalProdutos = totalServicos = 0;
    transportado = false;
    for (it->First(); !it->Eof();) {
        const QString tipo = f("TIPO")->AsString();
        const double total = f("VALOR_TOTAL")->AsFloat();
        const bool produto = tipo == QLatin1String("P");
        const QString servico = JuntaLinhas(f("DESCRICAO")->AsString());
        // A long service is given three lines whatever its length, since it prints in exactly
        // three pieces.
        const int linhasServico = tipo == QLatin1String("S") && servico.size() > c.pedacoServico ? 3 : 1;
        // A service whose lines would pass its area goes to the next page whole.
        if (!produto && servLinha + linhasServico - 1 > c.ultimaServicos)
            quebraConjugado(true);
        // Added after the check above, so a service moved to the next page is not yet in the
        // amount carried to it.
        transporte += total;
        if (produto) {
            ++itensPag;
            if (!f("CODIGO_PRODUTO")->IsNull())
                P->Imp(prodLinha, c.colCod, PreencheEsquerda(FormatFloat(QStringLiteral("#####"), f("CODIGO_PRODUTO")->AsFloat()), 5));
            P->Imp(prodLinha, c.colCst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
            P->Imp(prodLinha, c.colUn, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
            ImpAlinhadoDireita(P, prodLinha, c.colQtd, FormatFloat(QStringLiteral("00#.###"), f("QUANTIDADE")->AsFloat()), 7);
            P->Imp(prodLinha, c.colUnit, PreencheEsquerda(FormatFloat(QStringLiteral("###,##0.0000"), f("VALOR_UNITARIO")->AsFloat()), 8));
            P->Imp(prodLinha, c.colTotal, PreencheEsquerda(valor(total), 10));
            P->Imp(prodLinha, c.colIcms, FormatFloat(QStringLiteral("#0"), f("ICMS")->AsFloat()));
            totalProdutos += total;
            // Each piece is counted before the page check, which therefore treats it as a line
            // still to print. When the check opens a page it sets the count to 0, and the piece is
            // counted again as that page's first line.
            descricaoEmPecas(f("DESCRICAO"), c.pedacoDesc, c.pedacoDesc, c.pecasDesc - 1, [&](const QString &p) { P->Imp(prodLinha, c.colDesc, p); }, [&] {
                ++prodLinha;
                ++itensPag;
                ++estimativa;
                // A piece that opens a new page is that page's first line.
                if (quebraConjugado(false, true))
                    ++itensPag;
            });
        } else if (tipo == QLatin1String("S")) {
            // A service that fits one line keeps its accents; one that is split loses them. Each
            // of the two branches leaves the line on the last piece printed.
            if (linhasServico == 1) {
                P->Imp(servLinha, c.colServico, servico);
            } else {
                const QString t = TiraAcentos(servico);
                P->Imp(servLinha, c.colServico, t.left(c.pedacoServico));
                ++servLinha;
                P->Imp(servLinha, c.colServico, t.mid(c.pedacoServico, c.pedacoServico));
                ++servLinha;
                P->Imp(servLinha, c.colServico, t.mid(2 * c.pedacoServico, c.restoServico));
            }
            totalServicos += total;
        }
        // Observations stand in the product area, those of services too. The first piece of a
        // product's goes on the product's last line and needs no page check; any other piece takes
        // a line and may open a page first.
        if (!f("OBSERVACAO")->IsNull()) {
            const QString o = TiraAcentos(f("OBSERVACAO")->AsString());
            const QString pecas[2] = {o.left(c.pedacoObs), o.size() > c.pedacoObs ? o.mid(c.pedacoObs, c.restoObs) : QString()};
            for (int i = 0; i < 2 && !pecas[i].isEmpty(); ++i) {
                // A product's first piece shares the product's last line: it takes no line of its own.
                if (!(produto && i == 0)) {
                    ++itensPag;
                    if (quebraConjugado(false, true))
                        ++itensPag;
                }
                P->ImpF(prodLinha, c.colObs, pecas[i], TFonte::comp17);
                ++prodLinha;
            }
        } else if (produto) {
            // With an observation its pieces have already moved the line; without one it moves
            // here.
            ++prodLinha;
        }
        if (!produto)
            ++servLinha;
        it->Next();
        // Checked only while another item follows, so a note that fills its page exactly gets no
        // empty continuation.
        if (!it->Eof())
            quebraConjugado();
    }

    // The body observation, the ISS and the totals of the areas on the note's last page.
    pedacos(c.obsCorpo, TiraAcentos(JuntaLinhas(s(QStringLiteral("OBSERVACOES_CORPO")))), c.pecasObsCorpo, c.pedacoObsCorpo);
    // Printed once, after the last item, so the sums of both areas cover the whole note and appear
    // on its last page; on the pages before it the form's fills can cover these fields.
    imp(c.iss, valor(d(QStringLiteral("VALOR_ISS"))));
    imp(c.totalServicos, valor(totalServicos));
    imp(c.totalProdutos, valor(totalProdutos));

    // Taxes retained, grouped by their type's description and rate.
    if (!c.retencao.linha)
        return;
    // Takes the note's recorded taxes of all types except the three excluded and adds up equal
    // type and rate. Without such rows the heading does not print either.
    auto r = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ TI.DESCRICAO, TS.ALIQUOTA, SUM(TS.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO\n"
                                         "  FROM NOVRA_FIS.TRIBUTACAO_SAIDA TS\n"
                                         "  JOIN NOVRA_FIS.TIPO_IMPOSTO TI ON TI.TIPO_IMPOSTO = TS.TIPO_IMPOSTO\n"
                                         " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND TS.TIPO_IMPOSTO NOT IN (1, 2, 11)\n"
                                         " GROUP BY TI.DESCRICAO, TS.ALIQUOTA\n"
                                         " ORDER BY TI.DESCRICAO, TS.ALIQUOTA")
                              .arg(L.tag), QStringLiteral("SEQUENCIAL_NOTA"));
    if (r->IsEmpty())
        return;
    P->Imp(c.retencao.linha, c.retencao.coluna, QStringLiteral("RETENCAO CONFORME LEI 10833/2003"));
    int l = c.retencao.linha + 1;
    for (r->First(); !r->Eof(); r->Next(), ++l) {
        P->Imp(l, c.retencao.coluna, r->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        P->Imp(l, c.colAliquotaRetencao, FormatFloat(QStringLiteral("##0.00"), r->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat()) + QLatin1Char('%'));
        P->Imp(l, c.colValorRetencao, PreencheEsquerda(valor(r->FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->AsFloat()), 10));
    }
}

// The page check of the conjugated form: a full product area (while the note has more lines than
// a page holds) or a full service area carries the amount to a new page; a full page always
// changes, so the carried lines never share a line and nothing prints over the boxes below.
// `linhaPendente`: the count holds a line still to print, which goes over only when it does not fit.
bool Impressao::quebraConjugado(bool forca, bool linhaPendente)
{
    const ConjugadoAvulso &c = *L.conjugado;
    const int capacidade = c.capacidade - (transportado ? 1 : 0);
    // With a capacity of 20 and 20 lines counted, a finished page is full, but if the twentieth is
    // the line still to print it fits. Hence the two comparisons.
    const bool cheia = linhaPendente ? itensPag > capacidade : itensPag >= capacidade;
    // A note whose estimate fits one page is not broken for its products. A service area past its
    // last line breaks in any case, and so does a forced call.
    const bool quebra = forca || (cheia && estimativa > c.capacidade) || servLinha > c.ultimaServicos;
    if (quebra) {
        // Both areas restart with the page; the services start at the line for continuation pages,
        // which may differ from the first page's.
        folha->quebra(prodLinha, transporte);
        servLinha = c.linhaServicosContinuacao;
        prodLinha = c.linhaProdutos;
        itensPag = 0;
    }
    // The brought-forward line stands over the services too; a page broken without an amount
    // brings it forward at a later check once there is one.
    if (folha->retoma(prodLinha, transporte)) {
        // One brought-forward line heads both areas, so both move down by one and the item
        // capacity drops by one for the rest of the note.
        transportado = true;
        ++prodLinha;
        ++servLinha;
    }
    return quebra;
}

// The header of a continuation page of its own: the number, the operation with its code cut at
// `corte`, the client block without registration and time; the client's texts without accents
// when `semAcentos` (the operation too with `naturezaSemAcentos`).
void Impressao::cabecalhoDeContinuacao(Pos numeroFolha, int corte, bool semAcentos, bool naturezaSemAcentos)
{
    // Applied to name, address, district and city only; numbers, dates and codes need no such
    // step, and the nature of operation follows its own switch.
    auto texto = [semAcentos](const QString &t) { return semAcentos ? TiraAcentos(t) : t; };
    const QString op = s(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    const QString natureza = op + QLatin1Char('-') + s(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"));
    imp(L.marca, L.textoMarca);
    imprimeNumero(numeroFolha, ImpressaoNumero::Mascara);
    // The cut is made on the finished text, code and dash included, so `corte` counts from the
    // start of the field.
    imp(L.natureza, (naturezaSemAcentos ? TiraAcentos(natureza) : natureza).left(corte));
    imp(L.operacao, op);
    imp(L.nome, texto(s(QStringLiteral("NOME_CLIENTE"))));
    imp(L.documento, documento(s(QStringLiteral("TIPO_PESSOA")), s(QStringLiteral("CGC_CLIENTE"))));
    imp(L.emissao, data(n(QStringLiteral("DATA_EMISSAO"))));
    imp(L.endereco, texto(enderecoContinuado()));
    imp(L.bairro, texto(s(QStringLiteral("BAIRRO_CLIENTE"))));
    imp(L.cep, s(QStringLiteral("CEP_CLIENTE")));
    imp(L.saida, data(n(QStringLiteral("DATA_SAIDA"))));
    imp(L.cidade, texto(s(QStringLiteral("CIDADE_CLIENTE"))));
    imp(L.fone, s(QStringLiteral("FONE_CLIENTE")));
    imp(L.uf, s(QStringLiteral("UF_CLIENTE")));
}

void Impressao::semAcentos(Pos p, const QString &texto, const std::vector<Pos> &campos)
{
    // A field the form does not have was not printed, so there is nothing to print over.
    if (!p.linha)
        return;
    // Cuts the reprint where the next field of the line begins: a name at column 10 with a
    // neighbour at column 40 is reprinted for 30 characters at most. Without the cut the second
    // pass would cover the neighbour. A field does not limit itself, since only columns further
    // right count.
    int largura = int(texto.size());
    for (const Pos &c : campos)
        if (c.linha == p.linha && c.coluna > p.coluna)
            largura = std::min(largura, c.coluna - p.coluna);
    const QString t = texto.left(largura), sem = TiraAcentos(t);
    // Prints only if removing the accents changed something, so a plain text is not struck twice.
    if (sem != t)
        P->Imp(p.linha, p.coluna, sem);
}

}  // namespace
}  // namespace layout

// ---- Continued item list ----------------------------------------------------------------------

namespace layout {

void MarcaNotaAvulsaImpressa(const QString &tag, double sequencial)
{
    // Gives the single update a unit of work of its own, as the call may also come from outside a
    // job's write-back.
    UnidadeTrabalho unidade(TDatabase::FindDatabase(QStringLiteral("Data_Base")), QStringLiteral("NOTA_AVULSA_MARCA"));
    MarcaNotaAvulsaComSerie(tag, sequencial, false);
    unidade.confirma();
}

QString TituloRenumerado(const QString &antigo, double numero)
{
    // With note 500 the title 123-2 becomes 500-2, and 123 becomes 500 alone. This is the rule the
    // update in GravaNotaAvulsaImpressa() applies, so the titles printed on a new note are the
    // ones stored afterwards; the two have to change together.
    const int traco = int(antigo.indexOf(QLatin1Char('-')));
    return QString::number(qint64(numero)) + (traco < 0 ? QString() : antigo.mid(traco));
}

namespace {

// Every item in its order, the titles above them, the body observation, the tax box and the foot.
void Impressao::continuado()
{
    const ContinuadoAvulso &c = *L.continuado;
    auto texto = [&c](const QString &t) { return c.semAcentos ? TiraAcentos(t) : t; };
    if (c.semAcentos)
        cabecalhoSemAcentos(L.horaEstacao);
    // The header has already printed the client's address here; this prints the property's name
    // and street over it when the note has a property.
    if (L.propriedadeNomeEndereco)
        imp(L.endereco, texto(enderecoContinuado()));
    // A note numbered in this job shows its titles as its write-back renumbers them.
    titulosEmSlots(c.titulos, c.larguraValorTitulo,
                   L.numeroNoTrabalho && !marcaSemNumero && s(QStringLiteral("SITUACAO")) != QLatin1String("I"));

    TQuery *it = abreDaNota(QStringLiteral("Q_Itens_Continuado"),
                          QStringLiteral("SELECT /*PRG#%1*/ NS.CODIGO_PRODUTO, NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                                         "       NS.PESO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS,\n"
                                         "       NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, P.OBSERVACAO,\n"
                                         "       M.UTILIZA_LOTE_VALIDADE, LI.DESCRICAO NOME_LINHA\n"
                                         "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO NS\n"
                                         "  LEFT JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                                         "  LEFT JOIN NOVRA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                         "  LEFT JOIN NOVRA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
                                         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                         " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO")
                              .arg(L.tag), QStringLiteral("SEQ_NOTA"));
    auto f = [it](const char *campo) { return it->FieldByName(QString::fromLatin1(campo)); };
    auto observacao = [&f] { return f("OBSERVACAO")->IsNull() ? QString() : f("OBSERVACAO")->AsString(); };
    // The batch flag: an item under batch and validity control whose product has an observation.
    lote = false;
    // One matching item is enough to set the flag for the whole note. It is settled in a pass of
    // its own because the foot, which depends on it, prints after the items.
    for (it->First(); !it->Eof(); it->Next())
        if (!observacao().isEmpty() && f("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S"))
            lote = true;
    linha = c.linhaItens;
    itensPag = 0;
    transporte = 0;
    transportado = false;
    LinhasTransporte t = transporteAvulso(kRotulosBlocos, L.colTransportar, L.colDeTransporte);
    t.mascaras = mascarasDaLista();
    // A continuing page closes with its number in the stub and opens with the continuation header;
    // the first page's header was printed by paginas().
    novaFolha(t, [this, &c] { imprimeNumero(c.stub, ImpressaoNumero::Decimal); }, [this] { cabecalhoContinuado(); });
    auto campo = [this](const CampoItemAvulso &cp, double v) {
        if (cp.coluna)
            ImpAlinhadoDireita(P, linha, cp.coluna, FormatFloat(cp.mascara, v), cp.largura);
    };
    for (it->First(); !it->Eof();) {
        // The page was checked at the end of the item before, so this item's first line is sure of
        // its place and its value belongs to this page.
        transporte += f("VALOR_TOTAL")->AsFloat();
        ++itensPag;
        if (c.colCod && !f("CODIGO_PRODUTO")->IsNull())
            P->Imp(linha, c.colCod, PreencheEsquerda(FormatFloat(QStringLiteral("#####"), f("CODIGO_PRODUTO")->AsFloat()), 5));
        if (c.colCst)
            P->Imp(linha, c.colCst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        if (c.colUn)
            P->Imp(linha, c.colUn, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
        campo(c.qtd, f("QUANTIDADE")->AsFloat());
        campo(c.unit, f("VALOR_UNITARIO")->AsFloat());
        campo(c.total, f("VALOR_TOTAL")->AsFloat());
        campo(c.icms, f("ICMS")->AsFloat());
        // The line is moved and counted first, and the check then turns the page if that line does
        // not fit. A break sets the count to include the piece about to print.
        descricaoEmPecas(f("DESCRICAO"), c.pedacoDesc, c.pedacoDesc, c.pecasDesc - 1, [&](const QString &p) { P->Imp(linha, c.colDesc, p); }, [this] {
            ++linha;
            ++itensPag;
            quebraContinuado(true);
        });
        ++linha;
        // The product's observation on the lines below its item.
        const QString o = texto(observacao());
        // The second piece has its own width; text beyond both is left out. An empty piece takes
        // no line, so a product without observation needs none.
        const QString pecas[2] = {o.left(c.pedacoObs), o.mid(c.pedacoObs, c.restoObs)};
        for (const QString &peca : pecas) {
            if (peca.isEmpty())
                continue;
            ++itensPag;
            quebraContinuado(true);
            P->ImpF(linha, c.colObs, peca, TFonte::comp17);
            ++linha;
        }
        it->Next();
        // As long as another item follows a full page is turned here; after the last one it is
        // left as it is.
        if (!it->Eof())
            quebraContinuado(false);
    }

    pedacos(c.obsCorpo, texto(JuntaLinhas(s(QStringLiteral("OBSERVACOES_CORPO")))), c.pecasObsCorpo, c.pedacoObsCorpo);
    if (c.baseImposto.linha) {
        // The first row of the tax type; none: both 0.
        auto t = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ BASE_CALCULO, IMPOSTO_DEBITADO FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                             " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND TIPO_IMPOSTO = %2\n"
                                             " ORDER BY ID_TRIBUTACAO_SAIDA")
                                  .arg(L.tag)
                                  .arg(c.tipoImposto), QStringLiteral("sequencial_nota_saida"));
        const bool vazio = t->IsEmpty();
        imp(c.baseImposto, valor(vazio ? 0 : t->FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat()));
        imp(c.valorImposto, valor(vazio ? 0 : t->FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->AsFloat()));
    }
    // Runs after the tax box, on the last page only.
    rodapeContinuado();
}

// A full page carries the amount to a new one while a line is still to come; `linhaPendente`: the
// count holds the line about to print, which then opens the new page.
bool Impressao::quebraContinuado(bool linhaPendente)
{
    const ContinuadoAvulso &c = *L.continuado;
    const int capacidade = c.capacidade - (transportado ? 1 : 0);
    // A line already counted fits while the count does not pass the capacity; with none pending a
    // count equal to the capacity means a full page. Unlike the conjugated form there is no
    // estimate to consult.
    if (linhaPendente ? itensPag <= capacidade : itensPag < capacidade)
        return false;
    folha->quebra(linha, transporte);
    linha = c.linhaItens;
    // Counts the pending line itself, so the callers here do not add it after a break, as those of
    // quebraConjugado() do.
    itensPag = linhaPendente ? 1 : 0;
    if (folha->retoma(linha, transporte)) {
        transportado = true;
        ++linha;
    }
    return true;
}

// The continuation header: its own, or the first page's again.
void Impressao::cabecalhoContinuado()
{
    const ContinuadoAvulso &c = *L.continuado;
    // A position for the number marks a form with a short continuation header of its own. The
    // others print the whole header again and, where asked, the texts without accents over it.
    if (c.numeroContinuacao.linha) {
        cabecalhoDeContinuacao(c.numeroContinuacao, c.corteNaturezaContinuacao, c.semAcentos, c.semAcentos);
        return;
    }
    cabecalho(true);
    if (c.semAcentos)
        cabecalhoSemAcentos(L.horaEstacao);
}

// The client's address; a note's property by its name "-" its street on the forms that say so.
QString Impressao::enderecoContinuado() const
{
    // The column is in the query only under this switch, so the switch has to be tested first.
    if (L.propriedadeNomeEndereco && !n(QStringLiteral("NOME_PROPRIEDADE"))->IsNull())
        return s(QStringLiteral("NOME_PROPRIEDADE")) + QLatin1Char('-') + s(QStringLiteral("ENDERECO_CLIENTE"));
    return s(QStringLiteral("ENDERECO_CLIENTE"));
}

// The header's client texts printed again without their accents, each up to the next field of
// its line (`hora`: the time field the form has on it).
void Impressao::cabecalhoSemAcentos(Pos hora)
{
    // Lists all fields that may share a line with a reprinted text, so each reprint can stop at
    // its neighbour. A new header field has to be added here, or a reprint may run over it.
    const std::vector<Pos> cabecalho = {L.marca, L.natureza, L.operacao, L.nome, L.documento, L.emissao, L.endereco, L.bairro,
                                        L.cep, L.saida, L.cidade, L.fone, L.uf, L.inscricao, hora};
    semAcentos(L.natureza, s(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).left(L.corteNatureza), cabecalho);
    semAcentos(L.nome, s(QStringLiteral("NOME_CLIENTE")), cabecalho);
    semAcentos(L.endereco, s(QStringLiteral("ENDERECO_CLIENTE")), cabecalho);
    semAcentos(L.bairro, s(QStringLiteral("BAIRRO_CLIENTE")), cabecalho);
    semAcentos(L.cidade, s(QStringLiteral("CIDADE_CLIENTE")), cabecalho);
}

// The foot: with the batch flag the packaging declaration, a piece of 60 a line (the last of 40);
// else the additional data, short in the default style, longer in comp12 pieces.
void Impressao::rodapeContinuado()
{
    const ContinuadoAvulso &c = *L.continuado;
    if (lote) {
        // A note with the batch flag does not fall back to the additional data: on a form without
        // a place for the declaration the foot stays empty.
        if (!c.declaracao.linha)
            return;
        const QStringList pecas = DeclaracaoEmbalagemVescadura();
        // Each piece keeps its line by its index, so an empty one leaves a gap instead of pulling
        // the next one up.
        for (int k = 0; k < int(pecas.size()); ++k)
            if (!pecas[k].isEmpty())
                P->ImpF(c.declaracao.linha + k, c.declaracao.coluna, pecas[k], TFonte::comp17);
        return;
    }
    if (!c.adicionais.linha || n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        return;
    const QString t = JuntaLinhas(s(QStringLiteral("OBSERVACOES_ADICIONAIS")));
    auto texto = [&c](const QString &p) { return c.semAcentos ? TiraAcentos(p) : p; };
    // The length is measured before the accents are removed; only the longer text is split and set
    // in the smaller font.
    if (t.size() <= c.limiteAdicionais) {
        P->Imp(c.adicionais.linha, c.adicionais.coluna, texto(t));
        return;
    }
    pedacos(c.adicionais, texto(t), c.pecasAdicionais, c.pedacoAdicionais, TFonte::comp12);
}

}  // namespace
}  // namespace layout

namespace layout {

void Impressao::titulosEmSlots(const std::vector<Titulo> &caixas, int largura, bool renumera)
{
    if (caixas.empty())
        return;
    // Due dates are the titles' own and titles of every kind count, in date order. One title goes
    // in each slot, and titles beyond the last slot do not print.
    auto t = abreTitulos(kTitulosProprios);
    size_t slot = 0;
    for (t->First(); !t->Eof() && slot < caixas.size(); t->Next(), ++slot) {
        const Titulo &ti = caixas[slot];
        const QString antigo = t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
        // `numero` is the number just given to this note. A reprint shows the titles as stored,
        // since they were renumbered when the note was first written.
        P->Imp(ti.linha, ti.cNumero, renumera ? TituloRenumerado(antigo, numero) : antigo);
        P->Imp(ti.linha, ti.cData, data(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))));
        P->Imp(ti.linha, ti.cValor, PreencheEsquerda(valor(t->FieldByName(QStringLiteral("VALOR"))->AsFloat()), largura));
    }
}

}  // namespace layout

// ---- Products and services blocks in the form's own columns --------------------------------------

namespace layout {
namespace {

// The item rows of one kind ("P" or "S") of the note (:SEQ_NOTA), with the note's ICMS-group
// observations (:sequencial_nota) or its discounts as further rows.
QString sqlItensBlocos(const QString &tag, const QString &tipo, BlocosAvulsos::Produtos modo)
{
    const bool descontos = modo == BlocosAvulsos::Produtos::ComDescontos;
    // The four markers are tag, kind, description and unit value. The discount forms trim the
    // products' descriptions and keep the services' unit value even for unit code '0'; the other
    // forms read both as in the general query.
    QString sql = (QStringLiteral(
                      "SELECT /*PRG#%1*/ TO_CHAR(NS.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,\n"
                      "       %3 DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
                      "       NS.CODIGO_NATUREZA_OPERACAO, NS.PESO, %4 VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.ISS, NS.IPI,\n"
                      "       NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
                      "       CF.CODIGO_CLASSIFICACAO Codigo_Classificacao, CF.CODIGO_NCM Classificacao_Fiscal, NULL OBSERVACOES_CORPO,\n"
                      "       0 ORDEM, NS.SEQUENCIAL_ITEM_NOTA_SERVICO SEQ\n") +
                      kItensComClassificacao + QStringLiteral(" AND NS.TIPO = '%2'"))
                      .arg(tag, tipo,
                           descontos && tipo == QLatin1String("P") ? QStringLiteral("LTRIM(NS.DESCRICAO)") : QStringLiteral("NS.DESCRICAO"),
                           descontos && tipo == QLatin1String("S") ? QStringLiteral("NS.VALOR_UNITARIO")
                                                                   : QStringLiteral("DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO)"));
    // Observation rows have no kind and carry their text in OBSERVACOES_CORPO. They are added for
    // the products alone, so only that statement has the parameter :sequencial_nota. Their column
    // list has to follow the item select position by position.
    if (modo == BlocosAvulsos::Produtos::ComObservacoes && tipo == QLatin1String("P"))
        sql += QStringLiteral("\nUNION ALL\n"
                              "SELECT NULL, NULL, NULL, NULL, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, OB.OBSERVACAO, 1, 0\n"
                              "  FROM (%1) OB")
                   .arg(sqlObservacoesGrupo(tag));
    // A discount row uses the item columns for other things: the percentage stands in the unit
    // value and the amount in the total, which is where the printing code reads them. The EXISTS
    // test adds discounts to a kind only if the note has items of that kind.
    if (descontos)
        sql += QStringLiteral("\nUNION ALL\n"
                              "SELECT NULL, 'D', NULL, DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',\n"
                              "       'TR', 'DESCONTO PROMOCIONAL **', ''), 0, NULL, 0, D.PERCENTUAL, D.VALOR, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, 2, 0\n"
                              "  FROM (SELECT DISTINCT TIPO, PERCENTUAL, VALOR FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA) D\n"
                              " WHERE EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_NOTA_SERVICO X WHERE X.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND X.TIPO = '%1')")
                   .arg(tipo);
    // The discount forms order by the sequence as text (item 10 before item 9), discounts last.
    return sql + (descontos ? QStringLiteral("\n ORDER BY ORDEM, SEQUENCIAL_ITEM_NOTA_SERVICO, DESCRICAO") : QStringLiteral("\n ORDER BY ORDEM, SEQ, OBSERVACOES_CORPO"));
}

// Pads on the right, where PreencheEsquerda() pads on the left. The blanks overwrite what an
// earlier print left behind a short text; a longer text is not cut.
QString esquerdaEm(const QString &t, int largura) { return largura > t.size() ? t + QString(largura - t.size(), QLatin1Char(' ')) : t; }

}  // namespace

void Impressao::abreItensBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    const double chave = d(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // The same two query objects are reused, so `prod` and `serv` stay valid and the rest of
    // produtosServicos() works on the new rows unchanged.
    for (TQuery *q : {prod, serv}) {
        const QString tipo = q == prod ? QStringLiteral("P") : QStringLiteral("S");
        const BlocosAvulsos::Produtos modo =
            q == serv && b.produtos == BlocosAvulsos::Produtos::ComObservacoes ? BlocosAvulsos::Produtos::Itens : b.produtos;
        q->Close();
        q->SQL.SetText(sqlItensBlocos(L.tag, tipo, modo));
        q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
        // The second parameter is in the statement only in this mode, which the line above rules
        // out for services.
        if (modo == BlocosAvulsos::Produtos::ComObservacoes)
            q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(chave);
        q->Open();
    }
}

void Impressao::produtoBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    auto f = [this](const char *c) { return prod->FieldByName(QString::fromLatin1(c)); };
    auto em = [this, &b](int coluna, const QString &t) {
        if (coluna)
            impF(Pos{linha, coluna}, t, b.fonteProduto);
    };
    // Right-aligned by its characters: the blanks before it cover no neighbour the map lets run in.
    auto campo = [&](const CampoItemAvulso &c, double v) {
        const QString t = FormatFloat(c.mascara, v);
        if (c.coluna)
            em(c.coluna + std::max(0, c.largura - int(t.size())), t);
    };
    auto descricao = [&b](const QString &t) { return esquerdaEm(b.descricaoSemAcentos ? SubstituiAcentos(t) : t, b.larguraDesc); };
    const QString tipo = f("TIPO")->AsString();
    transpProd += f("VALOR_TOTAL")->AsFloat();
    // Items print all their columns. The other kinds fall through to the steps at the end, which
    // still use up a line and lower the estimate, as the rows were counted there.
    if (tipo == QLatin1String("I")) {
        if (!f("CODIGO_PRODUTO")->IsNull())
            em(b.cod, PreencheEsquerda(FormatFloat(b.mascaraCod, f("CODIGO_PRODUTO")->AsFloat()), b.larguraCod));
        em(b.cfop, f("CODIGO_NATUREZA_OPERACAO")->AsString().left(b.corteCfop));
        em(b.clas, f("Codigo_Classificacao")->AsString().left(4));
        em(b.cst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        em(b.un, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(3));
        campo(b.peso, f("PESO")->AsFloat());
        campo(b.qtd, f("QUANTIDADE")->AsFloat());
        campo(b.unit, f("VALOR_UNITARIO")->AsFloat());
        campo(b.total, f("VALOR_TOTAL")->AsFloat());
        campo(b.icms, f("ICMS")->AsFloat());
        ++prodPag;
        // The first piece may be narrower or wider than the others. Each further one is checked
        // for the page's end, and `linha` may have moved to a new page when it prints.
        descricaoEmPecas(f("DESCRICAO"), b.primeiroPedaco, b.pedaco, b.pecas, [&](const QString &p) { em(b.desc, descricao(p)); }, [this] {
            ++linha;
            ++prodPag;
            verificaPagina(false);
        });
    } else if (tipo == QLatin1String("D") && !temServicos) {
        // The note's discounts stand among the products only when it has no services area to hold them.
        em(b.desc, SubstituiAcentos(JuntaLinhas(f("DESCRICAO")->AsString())));
        campo(b.descontoPercentual, f("VALOR_UNITARIO")->AsFloat());
        campo(b.descontoTotal, f("VALOR_TOTAL")->AsFloat());
    }
    // An observation row (kind empty) prints nothing and leaves its line empty.
    prod->Next();
    ++linha;
    --orcamento;
}

// One pass of the services block; false: the page is full with text pending.
bool Impressao::passeBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    auto f = [this](const char *c) { return serv->FieldByName(QString::fromLatin1(c)); };
    auto campo = [&](const CampoItemAvulso &c, int l, double v) {
        const QString t = FormatFloat(c.mascara, v);
        if (c.coluna)
            impF(Pos{l, c.coluna + std::max(0, c.largura - int(t.size()))}, t, b.fonteServico);
    };
    // Tested only when no text is pending, so the rest of a long service is finished before the
    // discounts begin. Returning true lets the caller move to the next row and line.
    if (textoPendente.isEmpty() && f("TIPO")->AsString() == QLatin1String("D")) {
        // A discount one line below the service line; it carries nothing.
        if (b.colDescontoServico) {
            const int l = linhaServ + 1;
            impF(Pos{l, b.colDescontoServico}, esquerdaEm(SubstituiAcentos(JuntaLinhas(f("DESCRICAO")->AsString()).left(b.corteDescontoServico)), 38),
                 b.fonteServico);
            campo(b.percentualServico, l, f("VALOR_UNITARIO")->AsFloat());
            campo(b.valorDescontoServico, l, f("VALOR_TOTAL")->AsFloat());
        }
        return true;
    }
    // Starts a new service: its amount joins the carried sum here and not when its text goes on,
    // and its tax may be added once more.
    if (textoPendente.isEmpty()) {
        transpServ += f("VALOR_TOTAL")->AsFloat();
        if (b.valoresServico) {
            campo(b.qtdServico, linhaServ, f("QUANTIDADE")->AsFloat());
            campo(b.unitServico, linhaServ, f("VALOR_UNITARIO")->AsFloat());
            campo(b.totalServico, linhaServ, f("VALOR_TOTAL")->AsFloat());
        }
        textoPendente = JuntaLinhas(TiraAcentos(f("DESCRICAO")->AsString()));
        irrfSomado = false;
    }
    auto peca = [&](bool semAcentos) {
        // Prints a piece and removes it from the pending text in one step, so what is left is at
        // any time what still has to print.
        const QString t = textoPendente.left(b.pedacoServico);
        impF(Pos{linhaServ, b.colServico}, esquerdaEm(semAcentos ? SubstituiAcentos(t) : t, b.larguraServico), b.fonteServico);
        textoPendente.remove(0, b.pedacoServico);
    };
    peca(b.servicoSemAcentos);
    if (textoPendente.size() >= 2) {
        // Forms with this switch stop at the area's last line and leave the text for the next
        // page. Without it the second piece prints even one line past the limit.
        if (b.quintaLinha && servPag == L.limiteServicos) {
            continua = true;
            return false;
        }
        ++linhaServ;
        ++servPag;
        peca(true);
    }
    if (b.irrf)
        irrfServico(b.colServico, b.irrfComTaxa);
    return true;
}

// A note of services only prints its body observation below the services of every page.
void Impressao::aposServicosBlocos()
{
    if (L.blocos->colObsItens && primeiroTipo == QLatin1String("S")) {
        // Works on a copy, so the line of the services, where the carried amount prints next, does
        // not move.
        int l = linhaServ;
        imprimeObservacaoCorpoBlocos(l);
    }
}

void Impressao::imprimeObservacaoCorpoBlocos(int &l)
{
    const BlocosAvulsos &b = *L.blocos;
    const QString t = JuntaLinhas(s(QStringLiteral("OBSERVACOES_CORPO")));
    // Leaves a gap before the text: a short one stands one line below the given line, one that
    // needs several pieces four lines below, so 30 gives 31 or 34.
    l += t.size() > b.pedacoObsItens ? 4 : 1;
    // Past the area's last line the pieces are counted but not printed. A last line of 0 means the
    // form sets no such end.
    for (int i = 0; i < b.pecasObsItens && i * b.pedacoObsItens < t.size(); ++i, ++l)
        if (!b.ultimaLinhaObs || l <= b.ultimaLinhaObs)
            P->Imp(l, b.colObsItens, t.mid(i * b.pedacoObsItens, b.pedacoObsItens));
}

void Impressao::continuacaoBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    imprimeNumero(b.numeroRodape, b.estiloNumeroRodape.value_or(L.impressaoNumero));
    // On a page that continues the foot shows just the trade name and the plate; name, total and
    // number belong to the last page.
    if (b.peNaContinuacao)
        peBlocos(true);
    // The page break calls the header without saying that the page continues; this flag tells it.
    emContinuacao = true;
}

void Impressao::cabecalhoBlocos(bool continuacao)
{
    const bool cont = continuacao || emContinuacao;
    // Cleared as soon as it is read, so the first page of the next note is not taken for a
    // continuation.
    emContinuacao = false;
    for (const BlocosAvulsos::FonteCampo &c : L.blocos->camposCabecalho) {
        QString t;
        switch (c.campo) {
        case BlocosAvulsos::Campo::Natureza:
            t = naturezaDaNota();
            break;
        case BlocosAvulsos::Campo::Operacao:
            t = operacaoDaNota();
            break;
        case BlocosAvulsos::Campo::Nome:
            t = s(QStringLiteral("NOME_CLIENTE"));
            break;
        case BlocosAvulsos::Campo::Endereco:
            t = s(QStringLiteral("ENDERECO_CLIENTE"));
            break;
        case BlocosAvulsos::Campo::Bairro:
            t = s(QStringLiteral("BAIRRO_CLIENTE"));
            break;
        case BlocosAvulsos::Campo::Fone:
            t = s(QStringLiteral("FONE_CLIENTE"));
            break;
        }
        // A cut for continuation pages applies only if the form gives one; otherwise the general
        // cut holds, and 0 prints the text whole.
        const int corte = cont && c.corteContinuacao ? c.corteContinuacao : c.corte;
        impF(c.pos, corte ? t.left(corte) : t, c.fonte);
    }
}

void Impressao::titulosBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    if (!b.linhaTitulos || b.colunasTitulos.empty())
        return;
    // The default request takes the configured due date and registered kinds only; the other one
    // takes the titles' own date and all kinds.
    auto t = abreTitulos(b.vencimentoOriginal ? ConsultaTitulos{} : kTitulosProprios);
    if (b.condicaoPagamento.linha && !t->IsEmpty())
        P->Imp(b.condicaoPagamento.linha, b.condicaoPagamento.coluna, QStringLiteral("Condicao.:") + s(QStringLiteral("DESCRICAO_PAGAMENTO")));
    const int colunas = int(b.colunasTitulos.size());
    int i = 0;
    for (t->First(); !t->Eof() && (!b.limiteTitulos || i < b.limiteTitulos); t->Next(), ++i) {
        // With more than one line per column the titles run down first: at 3 lines the fifth title
        // stands on the second line of the second column. Otherwise they run across: with 2
        // columns the fourth stands on the second line, in the second column.
        const bool porColuna = b.linhasTitulos > 1;
        const int l = b.linhaTitulos + (porColuna ? i % b.linhasTitulos : i / colunas);
        if (b.ultimaLinhaTitulos && l > b.ultimaLinhaTitulos)
            break;
        // Running down, the column follows from the title's number without any wrap, so the form's
        // limit on titles must not exceed lines times columns.
        const BlocosAvulsos::ColunaTitulo &c = b.colunasTitulos[size_t(porColuna ? i / b.linhasTitulos : i % colunas)];
        const QString v = valor(t->FieldByName(QStringLiteral("VALOR"))->AsFloat());
        P->Imp(l, c.vencimento, data(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))));
        if (b.valorTituloSemAparar)
            ImpAlinhadoDireita(P, l, c.valor, v, b.larguraValorTitulo);
        else
            P->Imp(l, c.valor, AlinhaDireita(v, b.larguraValorTitulo));
    }
}

void Impressao::observacoesBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    pedacos(b.obsFixa, JuntaLinhas(s(QStringLiteral("OBSERVACOES_CORPO"))), b.pecasObsFixa, b.pedacoObsFixa, b.fonteProduto);
    if (b.colObsCorrente) {
        // The body in pieces, then each ICMS-group observation, a line a piece, down to the area's end.
        auto imprime = [&](const QString &texto, int pedaco) {
            QString resto = JuntaLinhas(texto);
            // Runs until only blanks are left. Lines past the area's end are not printed, yet the
            // text is still used up, so the loop ends in any case.
            while (!resto.trimmed().isEmpty()) {
                if (!b.ultimaLinhaObs || linha <= b.ultimaLinhaObs)
                    P->Imp(linha, b.colObsCorrente, resto.left(pedaco));
                ++linha;
                resto.remove(0, pedaco);
            }
        };
        imprime(s(QStringLiteral("OBSERVACOES_CORPO")), b.pedacoObsCorrente);
        observacoesGrupo([&](const QString &o) { imprime(o, b.pedacoObsGrupoCorrente); });
    }
    // Notes with products print it here, below the last line of the items; notes of services only
    // had it below the services of each page.
    if (b.colObsItens && primeiroTipo == QLatin1String("P")) {
        int l = linha;
        imprimeObservacaoCorpoBlocos(l);
    }
}

// Reduced-base lines, or the ICMS given off a public body; the additional data; the ICMS-group
// observations.
void Impressao::areaAdicionalBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    int l = b.linhaAreaAdicional;
    // The line advances even when the text falls past the area's end, so everything after it stays
    // out of the area too.
    auto poe = [&](const QString &t, TFonte fonte) {
        if (!b.ultimaLinhaObs || l <= b.ultimaLinhaObs)
            P->ImpF(l, 2, t, fonte);
        ++l;
    };
    // At most four pieces of 70 for each text. This local function hides the member of the same
    // name, which does not watch the area's last line.
    auto pedacos = [&](const QString &t) {
        for (int i = 0; i < 4 && i * 70 < t.size(); ++i)
            poe(t.mid(i * 70, 70), TFonte::comp17);
    };
    auto adicionais = [&] {
        if (!n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
            pedacos(JuntaLinhas(s(QStringLiteral("OBSERVACOES_ADICIONAIS"))));
    };
    // The column is in the note query only for the products and services family, so this area
    // belongs to forms of that family.
    if (d(QStringLiteral("VENDA_ORGAO_PUBLICO")) == 0) {
        // The tax lines reached through the items of the ICMS-group observations' joins.
        const QString sql = sqlGrupoIcms(QStringLiteral("SELECT DISTINCT T.ALIQUOTA, T.BASE_CALCULO"),
                                         QStringLiteral("  JOIN NOVRA_FIS.TRIBUTACAO_SAIDA T ON T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"),
                                         QStringLiteral("I.REDUCAO_BASE_ICMS > 0 AND T.ALIQUOTA > 0 AND G.REDUCAO > 0"), QStringLiteral("sequencial_nota"));
        auto r = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ V.ALIQUOTA, SUM(V.BASE_CALCULO) BASE_CALCULO FROM (\n%2) V\n GROUP BY V.ALIQUOTA ORDER BY V.ALIQUOTA")
                                  .arg(L.tag, sql), QStringLiteral("sequencial_nota"));
        // The base prints first because poe() moves to the next line; both parts share one line,
        // the text from column 2 and the figure from column 29.
        for (r->First(); !r->Eof(); r->Next()) {
            // The rate as the database writes a number in text: its shortest form.
            const QString texto = QStringLiteral("Base Calc.Reduzida") + QString::number(r->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat()) + QStringLiteral("%.R$");
            if (!b.ultimaLinhaObs || l <= b.ultimaLinhaObs)
                P->ImpF(l, 29, PreencheEsquerda(valor(r->FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat()), 10), TFonte::comp17);
            poe(texto, TFonte::comp17);
        }
        if (r->IsEmpty()) {
            auto produtos = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ DISTINCT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
                                                        "  FROM NOVRA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
                                                        "  JOIN NOVRA_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
                                                        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
                                                        "  JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
                                                        " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota")
                                             .arg(L.tag), QStringLiteral("sequencial_nota"));
            if (produtos->IsEmpty())
                adicionais();
        }
    } else {
        // Each item's ICMS, IPI (when the firm recovers it) and ISS on its base less the reduction
        // and the note's discounts, each rounded to the cent.
        auto icms = consultaDaNota(
            QStringLiteral("SELECT /*PRG#%1*/ NVL(SUM(V.VALOR_ICMS), 0) VALOR_ICMS FROM (\n"
                           "SELECT ROUND((I.VALOR_TOTAL - I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS, 0) / 100 - I.VALOR_TOTAL * D.P / 100) * NVL(I.ICMS, 0)) / 100 VALOR_ICMS\n"
                           "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                           "  JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
                           "  JOIN (SELECT NVL(SUM(PERCENTUAL), 0) P FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D ON 1 = 1\n"
                           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                           "UNION ALL\n"
                           "SELECT ROUND((I.VALOR_TOTAL - I.VALOR_TOTAL * D.P / 100) * NVL(I.IPI, 0)) / 100\n"
                           "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                           "  JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
                           "  JOIN (SELECT NVL(SUM(PERCENTUAL), 0) P FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D ON 1 = 1\n"
                           "  JOIN NOVRA.CONFIG_NOVRA CFG ON CFG.RECUPERA_IPI = 1\n"
                           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND I.VALOR_TOTAL > 0\n"
                           "UNION ALL\n"
                           "SELECT ROUND((I.VALOR_TOTAL - I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS, 0) / 100 - I.VALOR_TOTAL * D.P / 100) * I.ISS) / 100\n"
                           "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                           "  JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
                           "  JOIN (SELECT NVL(SUM(PERCENTUAL), 0) P FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D ON 1 = 1\n"
                           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND I.ISS > 0) V")
                .arg(L.tag), QStringLiteral("sequencial_nota_saida"));
        // The statement rounds before dividing by 100, which is what rounds to the cent: an item
        // of 100 with 10 per cent reduction, 5 per cent discounts and a rate of 18 gives 85 x 18 =
        // 1530, so 15.30.
        const double v = icms->FieldByName(QStringLiteral("VALOR_ICMS"))->AsFloat();
        // The query turns no rows into 0, and then neither the line nor its space is used.
        if (v > 0)
            poe(QStringLiteral("Valor do ICMS descontado R$ ") + FormatFloat(QStringLiteral("#,###,##0.00"), v), TFonte::comp12);
        adicionais();
    }
    observacoesGrupo([&](const QString &o) { pedacos(JuntaLinhas(o)); });
}

void Impressao::lowerBlocos()
{
    const BlocosAvulsos &b = *L.blocos;
    if (b.totalProdutosItens.linha) {
        // A sum delivers one row even for a note without products, so no test for an empty result
        // is needed.
        auto t = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ sum(valor_total) valor_total_produto FROM NOVRA_MAT.ITEM_NOTA_SERVICO\n"
                                             " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND tipo = 'P'")
                                  .arg(L.tag), QStringLiteral("Sequencial"));
        imp(b.totalProdutosItens, PreencheEsquerda(valor(t->FieldByName(QStringLiteral("valor_total_produto"))->AsFloat()), b.larguraTotalProdutosItens));
    }
    if (b.cnpjTransportadora.linha) {
        // Nothing for none, a "." as it stands, any other number in the CNPJ mask.
        QString cnpj = s(QStringLiteral("CGC_TRANSPORTADORA"));
        if (!cnpj.isEmpty())
            imp(b.cnpjTransportadora, cnpj == QLatin1String(".") || !cnpj.contains(QRegularExpression(QStringLiteral("\\d"))) ? cnpj : FormataCNPJ(cnpj));
    }
    imp(b.marcaVolumes, s(QStringLiteral("MARCA")));
    if (b.linhaAreaAdicional)
        areaAdicionalBlocos();
    if (b.textoAdicional.linha) {
        int l = b.textoAdicional.linha;
        const int c = b.textoAdicional.coluna;
        auto poe = [&](const QString &t, std::optional<TFonte> fonte) {
            if (!b.ultimaLinhaTextoAdicional || l <= b.ultimaLinhaTextoAdicional)
                impF(Pos{l, c}, t, fonte);
            ++l;
        };
        // Goes by the note's category over all of its groups, and asks of the note only that it
        // has items. observacoesGrupo() instead follows each item to its own group, so the two can
        // give different texts for the same note.
        auto g = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ DISTINCT GN.OBSERVACAO observacao\n"
                                             "  FROM NOVRA_VEN.ITEM_GRUPO_ICMS ig\n"
                                             "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = ig.ID_ITEM_GRUPO_ICMS\n"
                                             "  JOIN NOVRA_MAT.NOTA_SAIDA n ON n.sequencial_categoria_pedido = ig.sequencial_categoria_pedido\n"
                                             " WHERE n.sequencial_nota_saida = :p_sequencial_nota_saida\n"
                                             "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_NOTA_SERVICO i WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)\n"
                                             " ORDER BY 1")
                                  .arg(L.tag), QStringLiteral("p_sequencial_nota_saida"));
        QString texto;
        for (g->First(); !g->Eof(); g->Next()) {
            const QString o = JuntaLinhas(g->FieldByName(QStringLiteral("observacao"))->AsString());
            if (texto.isEmpty())
                texto = o;
            else
                texto += QLatin1Char('/') + o;
        }
        // The additional data stands in only when no group observation was found; the two are not
        // printed together.
        if (texto.isEmpty() && !n(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
            texto = JuntaLinhas(s(QStringLiteral("OBSERVACOES_ADICIONAIS")));
        if (texto.size() > b.limiteTextoAdicional) {
            // Three pieces of 45 and one of 42 hold 177 characters; anything beyond is left out. A
            // text within the limit prints on one line in the default style.
            const int inicio[4] = {0, 45, 90, 135}, largura[4] = {45, 45, 45, 42};
            for (int i = 0; i < 4 && inicio[i] < texto.size(); ++i)
                poe(texto.mid(inicio[i], largura[i]), TFonte::comp12);
        } else if (!texto.isEmpty()) {
            poe(texto, std::nullopt);
        }
        // The observations kept for the note's operations and tax types follow on the next free
        // line, below whatever was printed above.
        auto o = consultaDaNota(QStringLiteral("SELECT /*PRG#%1*/ DISTINCT o.sequencial_natureza_operacao, o.observacao\n"
                                             "  FROM NOVRA_MAT.OBSERVACAO_IMPOSTO o\n"
                                             "  JOIN NOVRA_FIS.TRIBUTACAO_SAIDA trib ON trib.codigo_natureza_operacao = o.sequencial_natureza_operacao\n"
                                             "                                      AND trib.tipo_imposto = o.codigo_tipo_imposto\n"
                                             " WHERE trib.sequencial_nota_saida = :sequencial_nota_saida\n"
                                             " ORDER BY 1, 2")
                                  .arg(L.tag), QStringLiteral("sequencial_nota_saida"));
        for (o->First(); !o->Eof(); o->Next()) {
            const QString t = JuntaLinhas(o->FieldByName(QStringLiteral("observacao"))->AsString());
            // Four pieces of 46 and one of 25, together 209 characters. Empty pieces take no line.
            const int inicio[5] = {0, 46, 92, 138, 184}, largura[5] = {46, 46, 46, 46, 25};
            for (int i = 0; i < 5; ++i)
                if (!t.mid(inicio[i], largura[i]).isEmpty())
                    poe(t.mid(inicio[i], largura[i]), std::nullopt);
        }
    }
    peBlocos(false);
}

void Impressao::peBlocos(bool continuacao)
{
    const BlocosAvulsos &b = *L.blocos;
    imp(b.peFantasia, s(QStringLiteral("NOME_FANTAZIA")));
    imp(b.pePlaca, s(QStringLiteral("PLACA_VEICULO")));
    if (continuacao)
        return;
    impF(b.peNome, s(QStringLiteral("NOME_CLIENTE")).left(b.cortePeNome), b.fontePeNome);
    // Without a thousands separator, unlike the other totals of the note, and padded to ten
    // places.
    imp(b.peTotal, PreencheEsquerda(FormatFloat(QStringLiteral("#0.00"), d(QStringLiteral("VALOR_TOTAL"))), 10));
    imprimeNumero(b.peNumero, b.estiloPeNumero);
}

}  // namespace layout
