// The RPS of a service invoice as TX2 text, in the general variant (one flat group of the
// standard the batch names) or in the variant of the city hall of Tarmindo (its own field set,
// invoice groups and one group per service item).
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_SQL.h"
#include "module/Extenso.h"
#include "module/U_NOVRA.h"

using edoc_sql::abre;

namespace {

// The joins both RPS queries share: one note, its service items, the issuer with its city's IBGE
// code and the taker's entity.
const char *const kJuncoesRps =
    "  FROM NOVRA_NFE.NOTA_FISCAL N\n"
    "  JOIN NOVRA_NFE.ITEM_NOTA INFE ON INFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  JOIN NOVRA_MAT.ITEM_NOTA_SERVICO I ON I.ID_ITEM_NOTA = INFE.ID_ITEM_NOTA\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  JOIN NOVRA_FIN.CEP CP ON CP.CEP = E.CEP\n"
    "  JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = CP.CODIGO_CIDADE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
    "  LEFT JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
    " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal\n";

// Tax sums shared by both RPS queries; %1 to %5 take the column names each layout wants. Each item
// is rounded before the sum: two items with a base of 10.10 at 1.65 % give 0.17 + 0.17 = 0.34,
// while rounding the total of 0.3333 would give 0.33. PIS and COFINS use their own bases, the
// other three the item's total value. SUM skips items whose product is null.
const char *const kSomasImpostos =
    "       SUM(ROUND(I.BASE_CALCULO_PIS * I.ALIQUOTA_PERCENTUAL_PIS / 100, 2)) %1,\n"
    "       SUM(ROUND(I.BASE_CALCULO_COFINS * I.ALIQUOTA_PERCENTUAL_COFINS / 100, 2)) %2,\n"
    "       SUM(ROUND(I.VALOR_TOTAL * I.CSLL / 100, 2)) %3,\n"
    "       SUM(ROUND(I.VALOR_TOTAL * I.IRRF / 100, 2)) %4,\n"
    "       SUM(ROUND(I.VALOR_TOTAL * I.INSS / 100, 2)) %5,\n";

// The registration of the issuer, replaced by a fixed text when the company's environment is 2. A
// company with no row in PARAMETROS falls into the ELSE, because the join is a left one. Both
// columns used here must stay in the GROUP BY of the queries that embed it, or the database
// refuses them.
const char *const kInscricaoPrestador = "CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFE = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END";

// The general layout folds the whole note into one row: the header columns are grouped, quantities
// and taxes are added, and text, unit price and rate are taken with MAX because the flat group has
// one place for each. A column added to the select without an aggregate must also go into the
// GROUP BY. Each arg call is applied to its own piece before the pieces are joined, so %1 of the
// header and %1 of the tax sums never meet. The inner joins mean that a note without service items
// returns no row.
QString tagsNFSe()
{
    return QStringLiteral(
               "SELECT /*PRG#4201*/ N.NUMERO_DOCUMENTO NumeroRps, N.SERIE SerieRps, N.DATA_EMISSAO DataEmissao,\n"
               // 1 exempt, 2 immune, 3 not levied here, 4 not taxable, 5 withheld, 6 taxable inside, 7 taxable outside
               "       6 TipoTributacao,\n"
               "       C.CODIGO_MUNICIPIO_IBGE CodigoCidadePrestacao, N.NOME_DEST RazaoSocialTomador, N.LOGRADOURO_DEST EnderecoTomador,\n"
               "       N.NUMERO_DEST NumeroTomador, N.MUNICIPIO_DEST DescricaoCidadeTomador, N.CODIGO_MUNICIPIO_DEST CodigoCidadeTomador,\n"
               "       N.UF_DEST UfTomador, N.PAIS_DEST PaisTomador, N.TELEFONE_DEST TelefoneTomador, N.CEP_DEST CepTomador,\n"
               "       N.BAIRRO_DEST BairroTomador, N.CNPJ_CPF_DEST CpfCnpjTomador, N.INSCRICAO_ESTADUAL_DEST InscricaoEstadualTomador,\n"
               "       %1 InscricaoMunicipalPrestador, E.RAZAO_SOCIAL razaoSocialPrestador,\n"
               "       NS.CODIGO_ATIVIDADE_SERVICO CodigoTributacaoMunicipio, ENT.INSCRICAO_MUNICIPAL InscricaoMunicipalTomador,\n")
               .arg(QLatin1String(kInscricaoPrestador)) +
           QString::fromLatin1(kSomasImpostos)
               .arg(QStringLiteral("ValorPis"), QStringLiteral("ValorCofins"), QStringLiteral("ValorCsll"), QStringLiteral("ValorIr"),
                    QStringLiteral("ValorInss")) +
           QStringLiteral(
               "       SUM(I.QUANTIDADE) QuantidadeServicos, MAX(INFE.DESCRICAO) DiscriminacaoServico,\n"
               "       MAX(I.VALOR_UNITARIO) ValorUnitarioServico, MAX(I.ALIQUOTA_ISSQN_NFE) AliquotaISS, 2 IssRetido,\n"
               "       N.ID_NOTA_FISCAL idIntegracao, :dados_impressao || '|Observacao=' || NS.OBSERVACOES_CORPO dadosimpressao,\n"
               "       N.ID_NOTA_FISCAL\n") +
           QString::fromLatin1(kJuncoesRps) +
           QStringLiteral(
               "   AND UPPER(E.CIDADE) <> 'TARMINDO'\n"
               " GROUP BY N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, C.CODIGO_MUNICIPIO_IBGE, N.NOME_DEST, N.LOGRADOURO_DEST, N.NUMERO_DEST,\n"
               "          N.MUNICIPIO_DEST, N.CODIGO_MUNICIPIO_DEST, N.UF_DEST, N.PAIS_DEST, N.TELEFONE_DEST, N.CEP_DEST, N.BAIRRO_DEST,\n"
               "          N.CNPJ_CPF_DEST, N.INSCRICAO_ESTADUAL_DEST, P.IDENTIFICACAO_AMBIENTE_NFE, E.INSCRICAO_MUNICIPAL, E.RAZAO_SOCIAL,\n"
               "          NS.CODIGO_ATIVIDADE_SERVICO, ENT.INSCRICAO_MUNICIPAL, N.ID_NOTA_FISCAL, NS.OBSERVACOES_CORPO");
}

// Uses the same joins as tagsNFSe with the opposite city filter, so a given note can get a row
// from one of the two texts but not from both. Quantity, description and price are absent because
// gerarNFSe writes them per item from itensNFSeTarmindo. The remarks have a column of their own
// here, where the general layout appends them to the print data.
QString tagsNFSeTarmindo()
{
    return QStringLiteral(
               "SELECT /*PRG#4202*/ N.NUMERO_DOCUMENTO Numerort, N.SERIE codigoseriert, N.DATA_EMISSAO DataEmissaoRT, 0 NumeroNfd,\n"
               "       N.SERIE CodSerieDocumento, MAX(I.CODIGO_NATUREZA_OPERACAO) CodNaturezaOperacao,\n"
               "       C.CODIGO_MUNICIPIO_IBGE CodigoCidade, %1 InscricaoMunicipalEmissor, N.DATA_EMISSAO DataEmissao,\n"
               "       N.NOME_DEST RazaoTomador, N.NOME_DEST NomeFantasiaTomador, N.LOGRADOURO_DEST EnderecoTomador,\n"
               "       N.NUMERO_DEST NumeroEnderecoTomador, N.MUNICIPIO_DEST CidadeTomador, N.UF_DEST EstadoTomador, N.PAIS_DEST PaisTomador,\n"
               "       N.TELEFONE_DEST FoneTomador, N.TELEFONE_DEST FaxTomador, N.CEP_DEST CepTomador, N.BAIRRO_DEST BairroTomador,\n"
               "       E.EMAIL_FINANCEIRO EmailTomador, N.TIPO_DEST tppessoa, N.CNPJ_CPF_DEST CpfCnpjTomador,\n"
               "       N.INSCRICAO_ESTADUAL_DEST InscricaoEstadualTomador, ENT.INSCRICAO_MUNICIPAL InscricaoMunicipalTomador,\n"
               "       NS.OBSERVACOES_CORPO Observacao, '' RazaoTransportadora, '' CpfCnpjTransportadora, '' EnderecoTransportadora,\n")
               .arg(QLatin1String(kInscricaoPrestador)) +
           QString::fromLatin1(kSomasImpostos)
               .arg(QStringLiteral("Pis"), QStringLiteral("Cofins"), QStringLiteral("Csll"), QStringLiteral("Irrf"), QStringLiteral("Inss")) +
           QStringLiteral(
               "       '' DescDeducoesConstrucao, 0 TotalDeducoesConstrucao, 'True' TributadoNoMunicipio,\n"
               "       :DADOS_IMPRESSAO DADOSIMPRESSAO, N.ID_NOTA_FISCAL idIntegracao, N.ID_NOTA_FISCAL\n") +
           QString::fromLatin1(kJuncoesRps) +
           QStringLiteral(
               "   AND UPPER(E.CIDADE) = 'TARMINDO'\n"
               " GROUP BY N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, C.CODIGO_MUNICIPIO_IBGE, P.IDENTIFICACAO_AMBIENTE_NFE,\n"
               "          E.INSCRICAO_MUNICIPAL, N.NOME_DEST, N.LOGRADOURO_DEST, N.NUMERO_DEST, N.MUNICIPIO_DEST, N.UF_DEST, N.PAIS_DEST,\n"
               "          N.TELEFONE_DEST, N.CEP_DEST, N.BAIRRO_DEST, E.EMAIL_FINANCEIRO, N.TIPO_DEST, N.CNPJ_CPF_DEST,\n"
               "          N.INSCRICAO_ESTADUAL_DEST, ENT.INSCRICAO_MUNICIPAL, NS.OBSERVACOES_CORPO, N.ID_NOTA_FISCAL");
}

// The note's receivable titles, through its outgoing note.
const char *const kTitulosNota =
    "  FROM NOVRA_NFE.NOTA_FISCAL N\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA\n"
    "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal\n";

// Packs the billing data into one text of name=value parts separated by bars. One title shows its
// due date; two titles of 100 and 50 give a total of 150 and 'Parcelado' in place of the date. The
// billing address falls back to the ordinary one title by title, before MAX picks. An aggregate
// without GROUP BY returns a row even when nothing matches; the HAVING removes it, so a note
// without titles gives an empty query. The text calls NOVRA.EXTENSO, so that function must exist
// when it is opened.
QString dadosImpressaoNFSe()
{
    return QStringLiteral(
               "SELECT /*PRG#4203*/ 'NumeroFatura=' || MAX(T.NUMERO_TITULO) || '|ValorTotalLiquido=' || SUM(NVL(T.VALOR, 0)) ||\n"
               "       '|DataVencimentoFatura=' || CASE WHEN COUNT(*) = 1 THEN TO_CHAR(MAX(T.DATA_VENCIMENTO), 'DD/MM/YYYY') ELSE 'Parcelado' END ||\n"
               "       '|PrestacaoServ=xxxxx' || '|ValorExtenso=' || TRIM(NOVRA.EXTENSO(SUM(NVL(T.VALOR, 0)))) ||\n"
               "       '|EndCobranca=' || MAX(NVL(CL.ENDERECO_COBRANCA, CL.ENDERECO)) DADOSIMPRESSAO, MAX(N.ID_NOTA_FISCAL) ID_NOTA_FISCAL\n") +
           QString::fromLatin1(kTitulosNota) + QStringLiteral(" HAVING COUNT(*) > 0");
}

// One row per title, each repeating in CONT the number of titles linked to the outgoing note. That
// lets gerarNFSe decide from the first row alone whether to write invoice groups.
QString faturaNFSe()
{
    return QStringLiteral("SELECT /*PRG#4204*/ T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,\n"
                          "       (SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R2\n"
                          "         WHERE R2.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) CONT\n") +
           QString::fromLatin1(kTitulosNota) + QStringLiteral(" ORDER BY T.NUMERO_TITULO");
}

QString itensNFSeTarmindo()
{
    return QStringLiteral(
        "SELECT /*PRG#4205*/ I.QUANTIDADE Quantidade, I.DESCRICAO Descricao, NS.CODIGO_ATIVIDADE_SERVICO Codatividade,\n"
        "       I.VALOR_UNITARIO ValorUnitario, INS.ALIQUOTA_ISSQN_NFE Aliquota, 'False' ImpostoRetido, INS.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
        "  FROM NOVRA_NFE.ITEM_NOTA I\n"
        "  JOIN NOVRA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA\n"
        "  JOIN NOVRA_MAT.ITEM_NOTA_SERVICO INS ON INS.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal\n"
        " ORDER BY INS.SEQUENCIAL_ITEM_NOTA_SERVICO");
}

}  // namespace

// The parameter keeps the name id_nota_fiscal but is compared with CHAVE, so the caller passes the
// key under which the ids were stored. Left joins to the titles keep a note that has none, with a
// null title, and repeat a note with three titles on three rows. Notes in 'P' or 'D' arrive
// ticked. The document model comes from the note itself and, when that is null, from the order's
// category. Notes are reached here through NOTA_SAIDA.ID_NOTA_FISCAL, whereas the RPS queries go
// through SEQUENCIAL_NOTA.
QString edoc_sql::nfse()
{
    // One row per note and receivable title of the notes handed over under the key given.
    return QStringLiteral(
        "SELECT /*PRG#4207*/ CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,\n"
        "       NVL(M.CODIGO, MC.CODIGO) MODELO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO,\n"
        "       SUBSTR(NOVRA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, CP.DESCRICAO CATEGORIA,\n"
        "       N.ID_ENTIDADE_DEST, N.ID_ENTIDADE_DEST CODIGO_ENTIDADE_DEST, N.NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA,\n"
        "       N.VALOR_TOTAL, N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'dd/mm/yyyy HH24:MI:SS') CRIACAO, N.ID_NOTA_FISCAL,\n"
        "       N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, NS.SEQUENCIAL_NOTA_SAIDA,\n"
        "       N.USUARIO_CRIACAO, T.SEQUENCIAL_TITULO_RECEBER, '' LINHA_DIGITAVEL\n"
        "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
        "  JOIN NOVRA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
        "  LEFT JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = :id_nota_fiscal)\n"
        " ORDER BY N.ESPECIE, N.SERIE, NS.NOTA_SAIDA");
}

// A closed or empty Q_Parametros answers false, which sends gerarNFSe to the general layout; the
// tests stand in this order so that the field is read only from an open query with a row. The
// answer goes together with the city filters in tagsNFSe and tagsNFSeTarmindo: a layout chosen
// against its filter finds no row, and the RPS would carry none of the note's fields.
bool TF_eDoc::cidadeTarmindo() const
{
    // Compared as the queries compare it, whatever the letter case the company's city is stored in.
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
           Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString().trimmed().toUpper() == QLatin1String("TARMINDO");
}

// Builds the text line by line in rNFe.NFe and stores it at the end. The order of the lines is the
// format: each group is opened by an INCLUIR line, filled, and closed by its SALVAR line. Both
// layouts start alike, but the Tarmindo one closes the RPS before its invoice and service groups.
void TF_eDoc::gerarNFSe(TNFe &rNFe)
{
    // Runs ahead of the queries because the print data query calls NOVRA.EXTENSO.
    registraExtensoBanco();
    // Emptied first, so that generating the same note twice does not leave two RPS groups in the
    // list.
    rNFe.NFe = QStringList();
    const int id = rNFe.id_nota;
    const bool tarmindo = cidadeTarmindo();
    rNFe.NFe << QStringLiteral("INCLUIRRPS");
    auto dados = abre(this, dadosImpressaoNFSe(), {{QStringLiteral("id_nota_fiscal"), id}});
    // A missing row and a null column both become a null variant, which the two layouts then treat
    // differently.
    const QVariant impressao = dados->IsEmpty() || dados->FieldByName(QStringLiteral("DADOSIMPRESSAO"))->IsNull()
                                   ? QVariant()
                                   : QVariant(dados->FieldByName(QStringLiteral("DADOSIMPRESSAO"))->AsString());
    if (!tarmindo) {
        // Without titles the parameter is a single blank, so the column becomes " |Observacao="
        // followed by the remarks.
        auto tags = abre(this, tagsNFSe(),
                         {{QStringLiteral("dados_impressao"), impressao.isNull() ? QStringLiteral(" ") : impressao.toString()},
                          {QStringLiteral("id_nota_fiscal"), id}});
        for (tags->First(); !tags->Eof(); tags->Next())
            adicionarTagsTX2(rNFe.NFe, tags.get());
        // Written before SALVARRPS so that the printer line falls inside the RPS group, among the
        // note's own fields.
        adicionarImpressoraTX2(rNFe);
        incluirEmailNFSe(rNFe);
        rNFe.NFe << QStringLiteral("SALVARRPS");
    } else {
        // Here the null goes to the query as it is, and the print data column comes back null for
        // a note without titles.
        auto tags = abre(this, tagsNFSeTarmindo(), {{QStringLiteral("DADOS_IMPRESSAO"), impressao}, {QStringLiteral("id_nota_fiscal"), id}});
        for (tags->First(); !tags->Eof(); tags->Next())
            adicionarTagsTX2(rNFe.NFe, tags.get());
        adicionarImpressoraTX2(rNFe);
        // Closes the note's header. What follows are groups with their own opening and closing
        // lines, which would end up nested if this line came later.
        rNFe.NFe << QStringLiteral("SALVARRPS");
        auto faturas = abre(this, faturaNFSe(), {{QStringLiteral("id_nota_fiscal"), id}});
        // Invoice groups are written only for a note in instalments. With CONT at 1 there are
        // none, and the title shows only in the print data; with CONT at 3 and three titles, three
        // groups follow. The empty test comes first because CONT is read from the current row.
        if (!faturas->IsEmpty() && faturas->FieldByName(QStringLiteral("CONT"))->AsInteger() > 1) {
            for (faturas->First(); !faturas->Eof(); faturas->Next())
                rNFe.NFe << QStringLiteral("INCLUIRFATURA") << QStringLiteral("NumFatura=") + faturas->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()
                         << QStringLiteral("VencimentoFatura=") + faturas->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsString()
                         << QStringLiteral("ValorFatura=") + faturas->FieldByName(QStringLiteral("VALOR"))->AsString() << QStringLiteral("SALVARFATURA");
        }
        auto itens = abre(this, itensNFSeTarmindo(), {{QStringLiteral("id_nota_fiscal"), id}});
        for (itens->First(); !itens->Eof(); itens->Next()) {
            // Opened and closed within the loop, so each item gets a group of its own; a note with
            // two services gives two INCLUIRSERVICO and SALVARSERVICO pairs.
            rNFe.NFe << QStringLiteral("INCLUIRSERVICO");
            adicionarTagsTX2(rNFe.NFe, itens.get());
            rNFe.NFe << QStringLiteral("SALVARSERVICO");
        }
        // Comes after the service groups in this layout, while in the general one the same call
        // stands before SALVARRPS. Moving it changes the place of whatever it adds.
        incluirEmailNFSe(rNFe);
    }
    // Shared by both branches and kept last, so that what is stored is the complete text.
    gravarTX2Nota(id, rNFe.NFe);
}

// Adds at most one line and changes nothing else, so a user without a preference gets the same
// text less the printer.
void TF_eDoc::adicionarImpressoraTX2(TNFe &rNFe)
{
    // The preference the workspace's printing choice stores for the user's entity.
    auto pref = abre(this,
                     QStringLiteral("SELECT /*PRG#4206*/ ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE\n"
                                    "  FROM NOVRA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :id_entidade"),
                     {{QStringLiteral("id_entidade"), entidadePreferenciaUsuario()}});
    if (pref->IsEmpty())
        return;
    const int utiliza = pref->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger();
    // With 0 no line is written. With 1 the user must also have picked an entry below the first
    // one: index 0, or -1 for no choice, writes nothing, while index 2 goes on. Other values go on
    // without looking at the list.
    if (utiliza == 0 || (utiliza == 1 && ComboBoxImpressoras->currentIndex() <= 0))
        return;
    // The name written is the one stored in the preference, not the one picked in the list. A name
    // made only of blanks counts as none, but a real one is written untrimmed.
    const QString impressora = pref->FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
    if (!impressora.trimmed().isEmpty())
        rNFe.NFe << QStringLiteral("IMPRESSORA=") + impressora;
}
