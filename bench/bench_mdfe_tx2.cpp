// The TX2 text of a batch of 50 MDF-e of 40 documents each (gerarTX2MDFes, as the sending road
// builds the batch, each text stored on its row) in tables that also hold 1,000 manifests sent
// before (a stored text each, with their own documents, seal, driver and payment as a site's
// group tables hold them, vacuumed; neither side reads or writes them), against the raw
// floor: in one transaction, the batch's view rows, documents by unloading town, seals, drivers and
// payments read raw, one statement per table for the whole batch (the groups this batch leaves
// empty read as well; on PostgreSQL all in one pipeline, as a reader written by hand sends reads
// that do not depend on one another), each text written by plain code and stored on its row. Job
// and floor must give the same texts. On the embedded server and, with a cluster, on PostgreSQL.
#include "BenchTx2.h"
#include "edoc/U_eDoc.h"

#include <numeric>

namespace {

// The batch's manifests have ids 1 to 50: carrega inserts them, mede numbers the keys the same
// way, and piso sizes its texts by this constant and refuses any other row count.
constexpr int kManifestos = 50;
// The other manifests run from 1001 to 2000, clear of the batch's ids, so reads and updates by id
// for the batch leave them alone.
constexpr int kOutros = 1001;  // the first of the table's other manifests

// Loads the rows both sides work on. Document ids are built as manifest * 1000 + document, so
// `documentos` must stay below 1,000 or two manifests would claim the same id.
void carrega(TestDatabase &database, int documentos)
{
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE) VALUES (1, 'Bench', '11.222.333/0001-81', 'TO', 'Araguaína')"));
    // The floor joins this table to the view by company with an inner join, so without this row
    // its header query would return nothing and piso would throw.
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '4.00', 2)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA, TARA_KG, CAPACIDADE_CARGA, TIPO_RODADO, "
                        "TIPO_CARROCERIA) VALUES (1, 'ABC1D23', 'TO', 9000, 30000, '03', '02')"));
    // Two unloading towns, so that each manifest has two town groups to write. Documents alternate
    // between them: odd ones go to town 2, even ones to town 1.
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'São Paulo', 'SP', 3550308)"));
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (2, 'Goiânia', 'GO', 5208707)"));
    // The party that grupos names as responsible for each payment. Its type 'J' makes the floor
    // write the CNPJ tag in the payment group.
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, TIPO_ENTIDADE) VALUES (1, 'Transportes', '33444555000166', 'J')"));
    // The floor looks for note 2022.001, so this row on its own does not switch on the
    // TPANTECIP_218 tag.
    exec(QStringLiteral("INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                        "VALUES ('2021.001', 1.01, '58', 'P', TO_DATE('01/06/2021', 'DD/MM/YYYY'))"));
    // A manifest's seal, driver and payment (its key as their ids).
    auto grupos = [&](const db::ParamList &pm) {
        // There is no column list here, so the values depend on the table's column order.
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_LACRE VALUES (:m, :m, 'L-' || :m)"), pm);
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (:m, :m, 'Motorista', '12345678909')"), pm);
        // These values keep to the one kind of payment the floor can write: no PIX key, payment
        // type 0 and no high-performance transport. Bank '1' also exercises the zero padding
        // (001), and 100 the two decimals (100.00).
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_RESPONSAVEL_PAGAMENTO, VALOR_CONTRATO, "
                            "TIPO_PAGAMENTO, CODIGO_BANCO, AGENCIA) VALUES (:m, :m, 1, 100, 0, '1', '1234')"),
             pm);
    };
    exec(QStringLiteral("BEGIN"));
    // Only the first vehicle is filled, since piso throws on a second, third or fourth one.
    // ARQUIVO_TX2 is left out, so the batch starts without stored texts.
    for (int m = 1; m <= kManifestos; ++m) {
        const QString chave = QStringLiteral("1726121122233300018158001%1100000001%2").arg(m, 9, 10, QLatin1Char('0')).arg(m % 10);
        const db::ParamList pm{db::Param{QStringLiteral("M"), m}, db::Param{QStringLiteral("C"), chave}};
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, SITUACAO_MDFE, FORMA_EMISSAO, CHAVE_ACESSO, "
                            "TIPO_TRANSPORTADOR, DATA_EMISSAO, VEICULO1_CODIGO, MODELO_CODIGO_DOCUMENTO, TIPO_EMITENTE, EMITENTE_CNPJ, "
                            "EMITENTE_RAZAO_SOCIAL, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_UF, VALOR_CARGA, PESO_CARGA, INFORMACAO_COMPLEMENTAR) "
                            "VALUES (:m, 1, :m, '1', 'D', 1, :c, 'ETC', SYSDATE, 1, '58', 2, '11222333000181', 'Bench', 1702109, 'TO', 1000, 500, "
                            "'Manifesto')"),
             pm);
        grupos(pm);
        // For manifest 2, document 3 gets id 2003 and town 1 + 3 % 2 = 2. The documents carry
        // their manifest's key and link no invoice, so the floor's COALESCE falls back to the key
        // stored here.
        for (int d = 1; d <= documentos; ++d)
            exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) "
                                "VALUES (:id, :m, 3, :cidade, :c)"),
                 {db::Param{QStringLiteral("ID"), m * 1000 + d}, db::Param{QStringLiteral("M"), m}, db::Param{QStringLiteral("CIDADE"), 1 + d % 2},
                  db::Param{QStringLiteral("C"), chave}});
    }
    // The site's other manifests, already sent, each with its stored text and its groups (the
    // batch's first manifest's documents, a seal, a driver, a payment): the batch is a few rows of
    // tables of many, as the store's updates and the groups' reads find it there.
    for (int m = kOutros; m < kOutros + 1000; ++m) {
        const QString chave = QStringLiteral("1726121122233300018158001%1100000001%2").arg(m, 9, 10, QLatin1Char('0')).arg(m % 10);
        QString texto = QStringLiteral("incluirenviMDFe\r\nidLote=%1\r\nversao=3.00\r\nID_3=MDFe%2\r\nNMDF_10=%1\r\n").arg(m).arg(chave);
        // The stored text grows with the documents per manifest, so the size of these rows follows
        // the size of the run.
        for (int d = 1; d <= documentos; ++d)
            texto += QStringLiteral("incluirinfNFe\r\nCHNFE_58=%1\r\nsalvarinfNFe\r\n").arg(chave);
        texto += QStringLiteral("salvarenviMDFe");
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, SITUACAO_MDFE, FORMA_EMISSAO, CHAVE_ACESSO, "
                            "TIPO_TRANSPORTADOR, DATA_EMISSAO, VEICULO1_CODIGO, MODELO_CODIGO_DOCUMENTO, TIPO_EMITENTE, EMITENTE_CNPJ, "
                            "EMITENTE_RAZAO_SOCIAL, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_UF, VALOR_CARGA, PESO_CARGA, ARQUIVO_TX2) "
                            "VALUES (:m, 1, :m, '1', 'A', 1, :c, 'ETC', SYSDATE - 30, 1, '58', 2, '11222333000181', 'Bench', 1702109, 'TO', 1000, "
                            "500, :t)"),
             {db::Param{QStringLiteral("M"), m}, db::Param{QStringLiteral("C"), chave}, db::Param{QStringLiteral("T"), texto}});
        const db::ParamList pm{db::Param{QStringLiteral("M"), m}, db::Param{QStringLiteral("C"), chave}};
        // Copies manifest 1's documents, so the batch must be loaded first. The ids keep the same
        // form: for m = 1001, source id 1003 becomes 1001000 + 1003 - 1000 = 1001003, far above
        // the batch's highest, 50040 with 40 documents.
        exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) "
                            "SELECT :m * 1000 + ID_MDFE_DOCUMENTO - 1000, :m, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, :c "
                            "FROM NOVRA_FIS.MDFE_DOCUMENTO WHERE ID_MDFE = 1"),
             pm);
        grupos(pm);
    }
    // The commit has to come before the vacuum below, because PostgreSQL refuses VACUUM inside a
    // transaction block.
    exec(QStringLiteral("COMMIT"));
    // Vacuumed as a site's tables of manifests sent long before are: freshly loaded, PostgreSQL
    // knows no page all-visible and reads no index alone.
    bench::statisticsForTheRun(database, {"NOVRA_FIS.MDFE", "NOVRA_FIS.MDFE_DOCUMENTO", "NOVRA_FIS.MDFE_LACRE", "NOVRA_FIS.MDFE_MOTORISTA",
                                          "NOVRA_FIS.MDFE_PAGAMENTO_FRETE"},
                               QStringLiteral("VACUUM ANALYZE"));
}

// Fixes a value to n characters: a shorter one gets zeros on the left ("1" to 3 gives "001"), a
// longer one keeps its first n characters, and an empty one becomes all zeros.
QByteArray esquerda(const QByteArray &v, int n) { return v.size() >= n ? v.left(n) : QByteArray(n - v.size(), '0') + v; }
// Writes a number with n decimals after adding `mais`: "1000" with 2 gives "1000.00". Text that
// does not parse as a number counts as 0.
QByteArray casas(const QByteArray &v, int n, double mais = 0) { return QByteArray::number(v.toDouble() + mais, 'f', n); }

// How a header field is written from its view column.
enum Forma { kTal, kZeros2, kZeros7, kZeros8, kDigitos, kDuas, kPeso, kQuantidade };
// One output tag and the view column that feeds it. A null `coluna` means the value is worked out
// by the caller. Only piso's header loop handles that case, so a list passed to campos must name a
// column in every entry.
struct Campo {
    const char *tag;
    const char *coluna;
    Forma forma = kTal;
};
// The header's fields after the key and the state code, in the text's order.
const Campo kCabecalho[] = {
    {"TPAMB_6", "TIPO_AMBIENTE"}, {"TPEMIT_7", "TIPO_EMITENTE"}, {"TPTRANSP_20", nullptr}, {"MOD_8", "MODELO_CODIGO_DOCUMENTO", kZeros2},
    {"SERIE_9", "SERIE"}, {"NMDF_10", "NUMERO_MDFE"}, {"CMDF_11", "ID_MDFE", kZeros8}, {"CDV_12", "CHAVE_ACESSO_DIGITO"},
    {"MODAL_13", "MODALIDADE_TRANSPORTE"}, {"DHEMI_14", "EMISSAO"}, {"TPEMIS_15", "FORMA_EMISSAO"}, {"PROCEMI_16", "PROCESSO_EMISSAO"},
    {"VERPROC_17", "PROCESSO_EMISSAO_VERSAO"}, {"UFINI_18", "UF_CARREGAMENTO_INICIAL"}, {"UFFIM_19", "UF_DESCARREGAMENTO_FINAL"},
    {"CNPJ_26", "EMITENTE_CNPJ"}, {"IE_27", "EMITENTE_INSCRICAO_ESTADUAL"}, {"XNOME_28", "EMITENTE_RAZAO_SOCIAL"},
    {"XFANT_29", "EMITENTE_NOME_FANTASIA"}, {"XLGR_31", "EMITENTE_ENDERECO"}, {"NRO_32", "EMITENTE_ENDERECO_NUMERO"},
    {"XCPL_33", "EMITENTE_COMPLEMENTO"}, {"XBAIRRO_34", "EMITENTE_BAIRRO"}, {"CMUN_35", "EMITENTE_MUNICIPIO_CODIGO", kZeros7},
    {"XMUN_36", "EMITENTE_MUNICIPIO_NOME"}, {"CEP_37", "EMITENTE_CEP", kDigitos}, {"UF_38", "EMITENTE_UF"}, {"FONE_39", "EMITENTE_FONE"},
    {"EMAIL_40", "EMITENTE_EMAIL"}, {"VERSAOMODAL_42", "PROCESSO_EMISSAO_VERSAO"}, {"QCTE_69", "TOTAL_QUANTIDADE_CTE", kQuantidade},
    {"QCT_70", "TOTAL_QUANTIDADE_CT", kQuantidade}, {"QNFE_71", "TOTAL_QUANTIDADE_NFE", kQuantidade}, {"QNF_72", "TOTAL_QUANTIDADE_NF", kQuantidade},
    {"VCARGA_73", "TOTAL_VALOR_MERCADORIA_TRANSP", kDuas}, {"CUNID_74", "TOTAL_UNIDADE_MEDIDA_CARGA"}, {"QCARGA_75", "TOTAL_PESO_BRUTO_CARGA", kPeso},
    {"INFADFISCO_79", "INFORMACAO_FISCO"}, {"INFCPL_80", "INFORMACAO_COMPLEMENTAR"}, {"TPCARGA_200", "TIPO_CARGA", kZeros2},
    {"XPROD_201", "PRODUTO_PREDOMINANTE"}, {"CEAN_202", "CEAN"}, {"NCM_203", "CODIGO_NCM", kDigitos}, {"CEP_204", "CEP_INICIAL", kDigitos},
    {"CEP_207", "CEP_FINAL", kDigitos}, {"CNPJ_179", "CNPJ_RESP_TECNICO"}, {"XCONTATO_180", "CONTATO_RESP_TECNICO"},
    {"EMAIL_181", "EMAIL_RESP_TECNICO"}, {"FONE_182", "FONE_RESP_TECNICO"}};
// The first vehicle's fields (its owner being the issuer).
const Campo kRodo[] = {{"RNTRC_RODO_2", "RNTRC", kZeros8},          {"CINT_RODO_5", "VEICULO1_CODIGO"},     {"PLACA_RODO_6", "VEICULO1_PLACA"},
                       {"TARA_RODO_7", "VEICULO1_TARA"},            {"CAPKG_RODO_8", "VEICULO1_CAPACIDADEKG"}, {"CAPM3_RODO_9", "VEICULO1_CAPACIDADEM3"},
                       {"TPROD_RODO_34", "VEICULO1_TIPO_RODADO"},   {"TPCAR_RODO_35", "VEICULO1_TIPO_CARROCERIA"}, {"UF_RODO_36", "VEICULO1_UF"}};

// Gives a column's value in the form its tag needs. A null QByteArray as the result means "leave
// the tag out", which the callers test with isNull; an empty value that is not null would still be
// written.
QByteArray escrito(const bench::RawRows &r, int linha, int c, Forma forma)
{
    const QByteArray &v = r.at(linha, c);
    switch (forma) {
    case kZeros2: return esquerda(v, 2);
    case kZeros7: return esquerda(v, 7);
    case kZeros8: return esquerda(v, 8);
    case kDigitos: return bench::digits(v);
    case kDuas: return casas(v, 2);
    // The weight gets 0.0001 added before it is formatted, so 500 is written as 500.0001. The
    // texts are compared with the job's, so dropping the addition would change the line.
    case kPeso: return casas(v, 4, 0.0001);
    // A zero count gives the null value that suppresses its tag, so a manifest without CT-e has no
    // QCTE_69 line, while a count of 40 is written as "40".
    case kQuantidade: return v.toDouble() == 0 ? QByteArray() : QByteArray::number(v.toLongLong());
    case kTal: break;
    }
    return v;
}

// Appends one tag per listed field, in list order, for row `linha`. A field is left out when its
// column is null or when escrito returns a null value. The header does not come through here,
// because two of its fields need handling of their own.
void campos(QByteArray &t, const bench::RawRows &r, int linha, const Campo *lista, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const int c = r.column(lista[i].coluna);
        if (r.isNull(linha, c))
            continue;
        const QByteArray v = escrito(r, linha, c, lista[i].forma);
        if (!v.isNull())
            bench::tx2Tag(t, lista[i].tag, v);
    }
}

// `chaves`: the batch's keys, as the job is given them.
std::vector<QByteArray> piso(bench::RawTx2 &raw, const std::vector<int> &chaves)
{
    // The same bind values serve each read that names :LOTE, and the vector must stay alive until
    // the queries have run, since `binds` holds pointers to it.
    const std::vector<QVariant> lote = raw.batch(chaves);
    // Indexed by row of the header query, which is ordered by manifest id. Since the keys ascend
    // from 1, entry 0 is manifest 1 on both sides, and the comparison pairs texts by this index.
    std::vector<QByteArray> textos(kManifestos);
    std::vector<std::vector<QVariant>> gravacoes;  // each text on its row, sent together
    // The reads and the updates share this transaction, which is closed only after the last text
    // has been stored.
    raw.command("BEGIN");
    // Every read of the batch is independent of the others: one pipeline on PostgreSQL. The
    // technical notes in force (after 2021 and not after now) first, then the batch's rows.
    const std::vector<QVariant> nenhum;
    // One entry per statement below, fourteen in all, matched by position. Adding or removing a
    // statement means changing this count and the index ranges used on `lidas`.
    std::vector<const std::vector<QVariant> *> binds(14, &lote);
    // The technical note query has no :LOTE, so the first statement gets an empty bind list.
    binds[0] = &nenhum;
    // Results are picked up by position, so the order of the statements matters. The ORDER BY
    // clauses matter too: documents, seals, drivers and payments are consumed in step with the
    // header rows, which works only while all of them are sorted by manifest id.
    const std::vector<bench::RawRows> lidas = raw.queries(
        {"SELECT CODIGO_NOTA_TECNICA, VERSAO, TO_CHAR(DATA_VIGENCIA, 'YYYY-MM-DD HH24:MI:SS') FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA "
         "WHERE MODELO_DOCUMENTO = '58' AND AMBIENTE = 'P'",
         "SELECT V.*, TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(V.DATA_EMISSAO, 'HH24:MI:SS') EMISSAO, CF.CODIGO_NCM, "
         "P.CNPJ_RESP_TECNICO, P.CONTATO_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO, P.ENVIA_HASH_RESP_TECNICO "
         "FROM NOVRA_FIS.V_MDFE V JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA "
         "LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = V.ID_CLASSIFICACAO_FISCAL "
         "WHERE V.ID_MDFE IN (:LOTE) ORDER BY V.ID_MDFE",
         "SELECT D.ID_MDFE, C.CODIGO_MUNICIPIO_IBGE, C.DESCRICAO, D.MODELO_TIPO, COALESCE(NF.CHAVE_ACESSO, D.CHAVE_ACESSO), NF.FORMA_EMISSAO "
         "FROM NOVRA_FIS.MDFE_DOCUMENTO D JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID "
         "LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL "
         "WHERE D.ID_MDFE IN (:LOTE) ORDER BY D.ID_MDFE, C.CODIGO_MUNICIPIO_IBGE, D.ID_MDFE_DOCUMENTO",
         "SELECT ID_MDFE, LACRE FROM NOVRA_FIS.MDFE_LACRE WHERE ID_MDFE IN (:LOTE) ORDER BY ID_MDFE, ID_MDFE_LACRE",
         "SELECT ID_MDFE, NOME, CPF FROM NOVRA_FIS.MDFE_MOTORISTA WHERE ID_MDFE IN (:LOTE) ORDER BY ID_MDFE, ID_MDFE_MOTORISTA",
         "SELECT P.ID_MDFE, E.NOME, E.TIPO_ENTIDADE, E.CNPJ_CPF, P.VALOR_CONTRATO, P.TIPO_PAGAMENTO, P.CHAVE_PIX, P.CODIGO_BANCO, P.AGENCIA, "
         "P.DIGITO_AGENCIA, P.CNPJ_EPEF, P.TRANSPORTE_ALTO_DESEMPENHO, P.ANTECIPACAO_PARCELA FROM NOVRA_FIS.MDFE_PAGAMENTO_FRETE P "
         "LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO WHERE P.ID_MDFE IN (:LOTE) "
         "ORDER BY P.ID_MDFE, P.ID_MDFE_PAGAMENTO_FRETE",
         "SELECT ID_MDFE FROM NOVRA_FIS.MDFE_LOCAL_CARREGAMENTO WHERE ID_MDFE IN (:LOTE)",
         "SELECT ID_MDFE FROM NOVRA_FIS.MDFE_UF_PERCURSO WHERE ID_MDFE IN (:LOTE)",
         "SELECT ID_MDFE FROM NOVRA_FIS.MDFE_CIOT WHERE ID_MDFE IN (:LOTE)",
         "SELECT ID_MDFE FROM NOVRA_FIS.MDFE_VALE_PEDAGIO WHERE ID_MDFE IN (:LOTE)",
         "SELECT ID_MDFE FROM NOVRA_FIS.MDFE_CONTRATANTE WHERE ID_MDFE IN (:LOTE)",
         "SELECT ID_MDFE FROM NOVRA_FIS.MDFE_SEGURO WHERE ID_MDFE IN (:LOTE)",
         "SELECT P.ID_MDFE FROM NOVRA_FIS.MDFE_COMPONENTES_PAG_FRETE C JOIN NOVRA_FIS.MDFE_PAGAMENTO_FRETE P ON "
         "P.ID_MDFE_PAGAMENTO_FRETE = C.ID_MDFE_PAGAMENTO_FRETE WHERE P.ID_MDFE IN (:LOTE)",
         "SELECT P.ID_MDFE FROM NOVRA_FIS.MDFE_PAGAMENTO_PRAZO Z JOIN NOVRA_FIS.MDFE_PAGAMENTO_FRETE P ON "
         "P.ID_MDFE_PAGAMENTO_FRETE = Z.ID_MDFE_PAGAMENTO_FRETE WHERE P.ID_MDFE IN (:LOTE)"},
        binds);
    const bench::RawRows &vigencias = lidas[0], &cab = lidas[1], &docs = lidas[2], &lacres = lidas[3], &condutores = lidas[4], &pagamentos = lidas[5];
    // Formatted like the TO_CHAR of the validity date, so that comparing the two as bytes gives
    // date order: "2021-06-01 00:00:00" sorts after "2021-01-01 00:00:00".
    const QByteArray agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    bool nt2022 = false;
    for (int i = 0; i < vigencias.rows(); ++i)
        nt2022 = nt2022 || (vigencias.at(i, 0) == "2022.001" && vigencias.at(i, 1).toDouble() == 1.00 && vigencias.at(i, 2) > "2021-01-01 00:00:00" &&
                            vigencias.at(i, 2) <= agora);
    // The floor has no code to write these eight groups. They are read because the job's work
    // includes them, and checked here so that data which would need them does not go by unnoticed.
    for (size_t i = 6; i < 14; ++i)
        bench::rawEmpty(lidas[i], "groups of this kind");
    // The loop below reads rows 0 to 49 without a further bounds check, so the count has to be
    // settled first.
    if (cab.rows() != kManifestos)
        throw std::runtime_error("the floor found other manifests than the batch's");

    // Appended to the emission time, which the query formats without an offset. It is fetched once
    // for the whole batch.
    const QByteArray zona = bench::sessionZone();
    const int id = cab.column("ID_MDFE"), transp = cab.column("TIPO_TRANSPORTADOR"), emissao = cab.column("EMISSAO");
    // Cursors into the documents, seals, drivers and payments. They are not reset per manifest:
    // each one stops at the first row of the next manifest, so the results are walked once. With
    // 40 documents each, manifest 1 takes rows 0 to 39 and manifest 2 starts at 40. A difference
    // in sort order would leave a cursor stuck and later groups unwritten.
    int d = 0, l = 0, c = 0, p = 0;
    for (int r = 0; r < kManifestos; ++r) {
        // Null and "0" both count as not set. Anything else would need vehicle or owner groups
        // that the floor does not write, so it stops instead of producing a shorter text.
        for (const char *v : {"VEICULO2_CODIGO", "VEICULO3_CODIGO", "VEICULO4_CODIGO", "VEICULO1_OUTRO_PROPRIETARIO"})
            if (!cab.isNull(r, cab.column(v)) && cab.at(r, cab.column(v)) != "0")
                throw std::runtime_error("the floor writes manifests of one vehicle of the issuer's own");
        QByteArray &t = textos[size_t(r)];
        // Reserves room at the start so that appending the document groups does not keep
        // reallocating the buffer.
        t.reserve(8192);
        t += "incluirenviMDFe\r\nidLote=1\r\nversao=3.00\r\n";
        bench::tx2Tag(t, "VERSAO_2", "3.00");
        bench::tx2Tag(t, "ID_3", "MDFe" + cab.at(r, cab.column("CHAVE_ACESSO")));
        bench::tx2Tag(t, "CUF_5", esquerda(cab.at(r, cab.column("EMITENTE_UF_CODIGO_IBGE")), 2));
        for (const Campo &k : kCabecalho) {
            // Only TPTRANSP_20 has no column: it turns the carrier type into a code, so the loaded
            // 'ETC' gives "1". A type outside the three known ones writes no tag.
            if (!k.coluna) {
                const QByteArray tipo = cab.at(r, transp);
                const char *codigo = tipo == "ETC" ? "1" : tipo == "TAC" ? "2" : tipo == "CTC" ? "3" : nullptr;
                if (codigo)
                    bench::tx2Tag(t, k.tag, codigo);
                continue;
            }
            const int col = cab.column(k.coluna);
            if (cab.isNull(r, col))
                continue;
            // The emission time is the one column that needs the session's zone, which escrito
            // does not know, so it is written here.
            if (col == emissao) {
                bench::tx2Tag(t, k.tag, cab.at(r, col) + zona);
                continue;
            }
            const QByteArray v = escrito(cab, r, col, k.forma);
            if (!v.isNull())
                bench::tx2Tag(t, k.tag, v);
        }
        t += "salvarenviMDFe\r\n";
        // Kept as the text the server returned and compared with the first column of each group
        // result, which is the manifest id in all of them.
        const QByteArray mdfe = cab.at(r, id);
        // One group per unloading town, its NF-e in their order.
        while (d < docs.rows() && docs.at(d, 0) == mdfe) {
            const QByteArray municipio = docs.at(d, 1);
            // The town's rows are passed over twice. The first pass finds where the group ends and
            // its name, because the name is written before the documents; `d` stays at the group's
            // start until the second pass.
            int fim = d;
            QByteArray nome;
            // Rows are grouped by municipality code, not by town record, so one group could hold
            // several descriptions. The greatest in byte order is taken, which makes the choice
            // independent of row order.
            for (; fim < docs.rows() && docs.at(fim, 0) == mdfe && docs.at(fim, 1) == municipio; ++fim)
                nome = std::max(nome, docs.at(fim, 2));
            t += "incluirinfMunDescarga\r\n";
            bench::tx2Tag(t, "CMUNDESCARGA_46", municipio);
            bench::tx2Tag(t, "XMUNDESCARGA_47", nome);
            // Leaves `d` at `fim`, where the outer loop looks for the next town. For the first
            // manifest with 40 documents, the first group covers rows 0 to 19 and the second rows
            // 20 to 39.
            for (; d < fim; ++d) {
                // The group written below is for NF-e alone, so another document type, or an
                // invoice with issue form 5, stops the run. The issue form comes from a left join
                // and is null for the loaded documents, which link no invoice.
                if (docs.at(d, 3) != "3" || docs.at(d, 5) == "5")
                    throw std::runtime_error("the floor writes NF-e documents of normal issue only");
                t += "incluirinfNFe\r\n";
                bench::tx2Tag(t, "CHNFE_58", docs.at(d, 4));
                t += "salvarinfNFe\r\n";
            }
            t += "salvarinfMunDescarga\r\n";
        }
        for (; l < lacres.rows() && lacres.at(l, 0) == mdfe; ++l) {
            t += "incluirlacres\r\n";
            bench::tx2Tag(t, "NLACRE_77", lacres.at(l, 1));
            t += "salvarlacres\r\n";
        }
        t += "incluirRodo\r\n";
        // These fields come from the same view row as the header, so this group needs no query or
        // cursor of its own.
        campos(t, cab, r, kRodo, std::size(kRodo));
        t += "salvarRodo\r\n";
        for (; c < condutores.rows() && condutores.at(c, 0) == mdfe; ++c) {
            t += "incluircondutor\r\n";
            bench::tx2Tag(t, "XNOME_RODO_13", condutores.at(c, 1));
            bench::tx2Tag(t, "CPF_RODO_14", condutores.at(c, 2));
            t += "salvarcondutor\r\n";
        }
        for (; p < pagamentos.rows() && pagamentos.at(p, 0) == mdfe; ++p) {
            // Columns 6, 5 and 11 are the PIX key, the payment type and the high-performance flag.
            // Each would call for tags or instalment groups that this code does not write.
            if (!pagamentos.isNull(p, 6) || pagamentos.at(p, 5) == "1" || pagamentos.at(p, 11) == "1")
                throw std::runtime_error("the floor writes payments in one go, by bank, of ordinary transport only");
            t += "incluirinfPag\r\n";
            if (!pagamentos.isNull(p, 1))
                bench::tx2Tag(t, "XNOME_185", pagamentos.at(p, 1));
            // The entity type selects the identification tag: F and J write digits only, E writes
            // the document as stored, and any other type, including a missing entity, writes none.
            const QByteArray tipo = pagamentos.at(p, 2);
            if (tipo == "F" || tipo == "J")
                bench::tx2Tag(t, tipo == "F" ? "CPF_186" : "CNPJ_187", bench::digits(pagamentos.at(p, 3)));
            else if (tipo == "E")
                bench::tx2Tag(t, "IDESTRANGEIRO_188", pagamentos.at(p, 3));
            // A missing contract value is still written, as 0.00, unlike the optional fields
            // around it, which are left out when null.
            bench::tx2Tag(t, "VCONTRATO_189", casas(pagamentos.isNull(p, 4) ? QByteArray("0") : pagamentos.at(p, 4), 2));
            if (!pagamentos.isNull(p, 5))
                bench::tx2Tag(t, "INDPAG_190", pagamentos.at(p, 5));
            // Bank codes are written with three digits, so the loaded '1' becomes "001".
            if (!pagamentos.isNull(p, 7))
                bench::tx2Tag(t, "CODBANCO_191", esquerda(pagamentos.at(p, 7), 3));
            // The branch number and its check digit share one tag. Without a digit, as in the
            // loaded rows, the branch goes alone: "1234".
            if (!pagamentos.isNull(p, 8))
                bench::tx2Tag(t, "CODAGENCIA_192", pagamentos.at(p, 8) + (pagamentos.isNull(p, 9) ? QByteArray() : pagamentos.at(p, 9)));
            if (!pagamentos.isNull(p, 10))
                bench::tx2Tag(t, "CNPJIPEF_193", pagamentos.at(p, 10));
            // This tag depends on the note being in force, not on the payment: once it is, a null
            // advance flag is written as "0".
            if (nt2022)
                bench::tx2Tag(t, "TPANTECIP_218", pagamentos.isNull(p, 12) ? QByteArray("0") : pagamentos.at(p, 12));
            t += "salvarinfPag\r\n";
        }
        // Removes the last line break. The job's text is made by joining lines, which puts none
        // after the last one, so the two would otherwise differ by two bytes.
        t.chop(2);
        // The values follow the order of $1 and $2 in the update below: the text first, then the
        // manifest id.
        gravacoes.push_back({QString::fromUtf8(t), mdfe.toInt()});
    }
    raw.executeEach("UPDATE NOVRA_FIS.MDFE SET ARQUIVO_TX2 = $1 WHERE ID_MDFE = $2", gravacoes);
    raw.command("COMMIT");
    return textos;
}

// Succeeds only if pairedTexts reports success and the first manifest's text holds the expected
// number of documents. `modulo` is declared first because the raw side and the form work on its
// database and must be gone before it is.
bool mede(const bench::Options &o)
{
    const int documentos = o.small ? 8 : 40;
    bench::Modulo modulo;
    TestDatabase &database = modulo.database;
    carrega(database, documentos);
    bench::RawTx2 raw(database);

    auto *f = CreateForm<TF_eDoc>();
    std::vector<QByteArray> job(kManifestos);
    std::vector<int> chaves(kManifestos);
    // Gives the ids 1 to 50 that carrega inserted. Both sides work from this one list.
    std::iota(chaves.begin(), chaves.end(), 1);
    // Lives outside the job so that the untimed step can still read the line lists after the timed
    // call has returned.
    std::vector<TMDFe> mdfes;
    // The first run stores every text anew; the later ones store the same texts again. The job's
    // texts are its manifests' line lists (and the stored texts): joined into bytes for the
    // comparison only, untimed.
    const bool ok = bench::pairedTexts(
        o, QStringLiteral("MDF-e TX2 %1 manifests x %2 documents").arg(kManifestos).arg(documentos), "raw batch reads, text and writes", job,
        [&] {
            // Fresh objects for each run, so no lines remain from the run before. The vector
            // reaches its full size before any address is taken, because `lote` points into it and
            // a later reallocation would leave those pointers dangling.
            mdfes.assign(chaves.size(), TMDFe());
            std::vector<TMDFe *> lote;
            for (size_t m = 0; m < chaves.size(); ++m) {
                mdfes[m].id_mdfe = chaves[m];
                lote.push_back(&mdfes[m]);
            }
            f->gerarTX2MDFes(lote, 1);
        },
        [&](std::vector<QByteArray> &textos) {
            for (int m = 0; m < kManifestos; ++m)
                textos[size_t(m)] = mdfes[size_t(m)].MDFe.join(QStringLiteral("\r\n")).toUtf8();
        },
        [&] { return piso(raw, chaves); });
    delete f;
    // Two sides that agreed on texts without documents would still compare equal, so the first
    // text must also contain one CHNFE_58 line per loaded document: 40, or 8 in a small run.
    return ok && job[0].count("CHNFE_58=") == documentos;
}

}  // namespace

int main(int argc, char **argv) { return bench::tx2Main(argc, argv, mede); }
