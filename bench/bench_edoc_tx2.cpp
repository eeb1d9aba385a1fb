// The TX2 text of a batch of 50 notes of 30 items each (gerarTX2NFe per note, as "Envia" builds
// it, the texts stored on their notes together at the batch's end), against the raw floor: in one
// transaction, the batch's notes and items read from the document views, one statement per table
// for the whole batch (the states' zones, the technical notes, the references, instalments,
// export data, contributor observations, authorised readers, import declarations, payments and
// e-mails besides), each note's text written by plain code and stored on its row. Job and floor
// must give the same texts. On the embedded server and, with a cluster, on PostgreSQL.
#include "BenchTx2.h"
#include "edoc/U_eDoc.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <numeric>

namespace {

constexpr int kNotas = 50;

void carrega(TestDatabase &database, int itens)
{
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); };
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, "
                        "CODIGO_MUNICIPIO_IBGE, INSCRICAO_ESTADUAL) VALUES (1, 'Bench', '11.222.333/0001-81', 'TO', 'Araguaína', 'BR-153', "
                        "'1', 'Centro', '77800-000', '1702109', '291234567')"));
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '4.00', 2)"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CIDADE, UF, ENDERECO, NUMERO, BAIRRO, CEP, "
                        "INSCRICAO_ESTADUAL) VALUES (10, 'Cliente', '12.345.678/0001-95', 'Palmas', 'TO', 'Av. JK', '1', 'Centro', '77001-000', '1')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 100, 1)"));
    exec(QStringLiteral("BEGIN"));
    for (int n = 1; n <= kNotas; ++n) {
        const QString chave = QStringLiteral("1726121122233300018155001%1100000017%2").arg(n, 9, 10, QLatin1Char('0')).arg(n % 10);
        exec(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                            "TIPO_DOCUMENTO, CHAVE_ACESSO, NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA_ENTRADA, CODIGO_CLIENTE_DEST, VALOR_TOTAL, "
                            "BASE_ICMS, VALOR_ICMS, INFORMACAO_COMPLEMENTAR) VALUES (:n, 'D', 1, 1, :n, '1', 1, :c, 'VENDA', SYSDATE, SYSDATE, 10, "
                            "1000, 1000, 120, 'Observações da nota')"),
             {db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("C"), chave}});
        exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                            "SEQUENCIAL_PEDIDO) VALUES (:n, :n, 1, 100, 1)"),
             {db::Param{QStringLiteral("N"), n}});
        for (int i = 1; i <= itens; ++i)
            exec(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, "
                                "UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CST_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS) "
                                "VALUES (:id, :n, :i, 'P' || :i, 'PRODUTO', '02013000', '5101', 'KG', 10, 3.3, 33, '000', 33, 12, 3.96, '01', '01')"),
                 {db::Param{QStringLiteral("ID"), n * 1000 + i}, db::Param{QStringLiteral("N"), n}, db::Param{QStringLiteral("I"), i}});
    }
    exec(QStringLiteral("COMMIT"));
    exec(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 100)"));
    bench::statisticsForTheRun(database, {"NOVRA_NFE.NOTA_FISCAL", "NOVRA_MAT.NOTA_SAIDA", "NOVRA_NFE.ITEM_NOTA"}, QStringLiteral("ANALYZE"));
}

// The view's columns that are fields of the text: a name and its position code ("vNF_W16").
bool campo(const QByteArray &nome)
{
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z]+_[A-Za-z]{1,2}[0-9]+[A-Za-z]?$"));
    return padrao.match(QString::fromLatin1(nome)).hasMatch();
}

// The fields of a view row as the text writes them: upper case, in the view's order.
struct Campos {
    std::vector<int> colunas;
    std::vector<QByteArray> nomes;
    explicit Campos(const bench::RawRows &r)
    {
        for (int c = 0; c < r.columns; ++c)
            if (campo(r.names.at(c))) {
                colunas.push_back(c);
                nomes.push_back(r.names.at(c).toUpper());
            }
    }
};

// The offset of a state's zone at a moment ("-03:00"), or its fixed offset, or Brasília's.
QByteArray fuso(const bench::RawRows &estados, const QByteArray &uf, const QDateTime &momento)
{
    for (int e = 0; e < estados.rows(); ++e) {
        if (estados.at(e, 0).trimmed() != uf)
            continue;
        const QByteArray zona = estados.at(e, 1).trimmed();
        if (!zona.isEmpty() && QTimeZone::isTimeZoneIdAvailable(zona)) {
            const QTimeZone tz(zona);
            return bench::offsetText(tz.offsetFromUtc(QDateTime(momento.date(), momento.time(), tz)));
        }
        if (!estados.isNull(e, 2) && !estados.at(e, 2).trimmed().isEmpty())
            return estados.at(e, 2).trimmed();
    }
    return "-03:00";
}

// The statements of the header's and the items' rows, naming the views' columns the text writes
// (the fields) and the note's key, as a program written for the text would: read once, untimed.
struct Leituras {
    QByteArray cabecalhos, itens;
    explicit Leituras(bench::RawTx2 &raw)
    {
        auto campos = [](const bench::RawRows &r, const char *alias) {
            QByteArrayList nomes;
            for (int c = 0; c < r.columns; ++c)
                if (campo(r.names.at(c)))
                    nomes << QByteArray(alias) + '.' + r.names.at(c);
            return nomes.join(", ");
        };
        cabecalhos = "SELECT " + campos(raw.query("SELECT V.* FROM NOVRA_NFE.VW_NFE2 V WHERE 1 = 0"), "V") +
                     " FROM NOVRA_NFE.VW_NFE2 V WHERE V.ID_NOTA IN (:LOTE) AND V.VISUALIZAR = 1 ORDER BY V.ID_NOTA";
        itens = "SELECT I.ID_NOTA_FISCAL, " + campos(raw.query("SELECT I.* FROM NOVRA_NFE.VW_ITEM_NFE2 I WHERE 1 = 0"), "I") +
                " FROM NOVRA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL IN (:LOTE) ORDER BY I.ID_NOTA_FISCAL, I.nItem_H02";
    }
};

// The batch's texts by the raw floor, stored on the notes, one transaction.
// `chaves`: the batch's keys, as the job is given them.
std::vector<QByteArray> piso(bench::RawTx2 &raw, const std::vector<int> &chaves, const Leituras &leituras)
{
    const std::vector<QVariant> lote = raw.batch(chaves), nenhum;
    std::vector<QByteArray> textos(kNotas);
    std::vector<std::vector<QVariant>> gravacoes;  // each text on its note, sent together
    raw.command("BEGIN");
    // No read depends on another: on PostgreSQL one pipeline, as the CT-e's and MDF-e's floors send theirs.
    const std::vector<const char *> sqls = {
        "SELECT UF, ZONA_HORARIA, FUSO_HORARIO FROM NOVRA_MAT.ESTADO",
        "SELECT CODIGO_NOTA_TECNICA, VERSAO, DATA_VIGENCIA FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA WHERE MODELO_DOCUMENTO = '55'",
        "SELECT NF.ID_NOTA_FISCAL, E.UF, TO_CHAR(NF.DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS'), TO_CHAR(NF.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD HH24:MI:SS'), "
        "NF.TIPO_DOCUMENTO, NF.FINALIDADE_EMISSAO, NF.FORMA_PGTO_SEFAZ, TO_CHAR(NF.VALOR_TOTAL, 'FM999999999999990.00'), NF.CNPJ_INTERMEDIADOR "
        "FROM NOVRA_NFE.NOTA_FISCAL NF LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "WHERE NF.ID_NOTA_FISCAL IN (:LOTE) ORDER BY NF.ID_NOTA_FISCAL",
        leituras.cabecalhos.constData(),
        leituras.itens.constData(),
        "SELECT R.ID_NOTA_FISCAL, R.TIPO FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA R WHERE R.ID_NOTA_FISCAL IN (:LOTE)",
        "SELECT F.* FROM NOVRA_NFE.VW_FATURA2 F WHERE F.ID_NOTA_FISCAL IN (:LOTE) AND F.VALOR_PARCELA > 0",
        "SELECT X.* FROM NOVRA_NFE.VW_COMERCIO_EXTERIOR2 X WHERE X.ID_NOTA_FISCAL IN (:LOTE)",
        "SELECT NS.ID_NOTA_FISCAL, TRIM(P.OBS_CONT) FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = "
        "NS.SEQUENCIAL_PEDIDO WHERE NS.ID_NOTA_FISCAL IN (:LOTE) AND TRIM(P.OBS_CONT) IS NOT NULL",
        "SELECT NF.ID_NOTA_FISCAL, A.CNPJ, A.CPF FROM NOVRA_NFE.AUTORIZACAO_XML A JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.CODIGO_EMPRESA = "
        "A.CODIGO_EMPRESA WHERE NF.ID_NOTA_FISCAL IN (:LOTE)",
        "SELECT I.ID_NOTA_FISCAL, D.* FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_DI D ON D.ID_ITEM_NOTA = I.ID_ITEM_NOTA "
        "WHERE I.ID_NOTA_FISCAL IN (:LOTE)",
        "SELECT I.ID_NOTA_FISCAL, X.* FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_EXPORTACAO X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA "
        "WHERE I.ID_NOTA_FISCAL IN (:LOTE)",
        "SELECT PG.* FROM NOVRA_NFE.NOTA_FISCAL_PAGAMENTO PG WHERE PG.ID_NOTA_FISCAL IN (:LOTE)",
        "SELECT NF.ID_NOTA_FISCAL, EE.EMAIL FROM NOVRA_NFE.NOTA_FISCAL NF JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = "
        "NF.ID_ENTIDADE_DEST AND EE.TIPO_MAIL = 'FA' WHERE NF.ID_NOTA_FISCAL IN (:LOTE)",
    };
    std::vector<const std::vector<QVariant> *> binds(sqls.size(), &lote);
    binds[0] = binds[1] = &nenhum;
    const std::vector<bench::RawRows> lidas = raw.queries(sqls, binds);
    const bench::RawRows &estados = lidas[0], &vigencias = lidas[1], &notas = lidas[2], &cab = lidas[3], &itens = lidas[4];
    bench::rawEmpty(vigencias, "technical notes");
    static const char *const vazias[] = {"references", "instalments", "export data", "contributor observations", "authorised readers",
                                         "import declarations", "item export data", "payment rows", "e-mails"};
    for (size_t i = 0; i < std::size(vazias); ++i)
        bench::rawEmpty(lidas[5 + i], vazias[i]);
    if (cab.rows() != kNotas || notas.rows() != kNotas)
        throw std::runtime_error("the floor found other notes than the batch's");

    const Campos campos(cab), camposItem(itens);
    const int dhEmi = cab.column("dhEmi_B09"), dhSai = cab.column("dhSaiEnt_B10"), dhCont = cab.column("dhCont_B28");
    const int indIntermed = cab.column("indIntermed_b25c"), idCSRT = cab.column("idCSRT_ZD08"), hash = cab.column("hashCSRT_ZD09");
    const int itemNota = itens.column("ID_NOTA_FISCAL");
    const auto momento = [&](int nota, int coluna) { return QDateTime::fromString(QString::fromLatin1(notas.at(nota, coluna)), QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    int item = 0;
    for (int n = 0; n < kNotas; ++n) {
        QByteArray &t = textos[size_t(n)];
        t.reserve(8192);
        t += "INCLUIR\r\n";
        const QByteArray uf = notas.at(n, 1).trimmed();
        for (size_t i = 0; i < campos.colunas.size(); ++i) {
            const int c = campos.colunas[i];
            // No technical note in force: no intermediary indicator and no technician's hash.
            if (cab.isNull(n, c) || c == indIntermed || c == idCSRT || c == hash)
                continue;
            if (c == dhEmi || c == dhSai || c == dhCont) {
                const int origem = c == dhEmi ? 2 : c == dhSai ? 3 : -1;
                bench::tx2Tag(t, campos.nomes[i].constData(),
                              cab.at(n, c) + (origem < 0 || notas.isNull(n, origem) ? QByteArray("-03:00") : fuso(estados, uf, momento(n, origem))));
                continue;
            }
            bench::tx2Tag(t, campos.nomes[i].constData(), cab.at(n, c));
        }
        const QByteArray id = notas.at(n, 0);
        for (; item < itens.rows() && itens.at(item, itemNota) == id; ++item) {
            t += "INCLUIRITEM\r\n";
            for (size_t i = 0; i < camposItem.colunas.size(); ++i)
                if (!itens.isNull(item, camposItem.colunas[i]))
                    bench::tx2Tag(t, camposItem.nomes[i].constData(), itens.at(item, camposItem.colunas[i]));
            t += "SALVARITEM\r\n";
        }
        // No payment rows: one part for the note's total, its form or "99" (a note of another
        // purpose "90", its value zero).
        const bool outraFinalidade = !notas.isNull(n, 5) && notas.at(n, 5).toInt() != 1;
        const QByteArray forma = notas.isNull(n, 6) ? QByteArray(outraFinalidade ? "90" : "99") : notas.at(n, 6);
        t += "INCLUIRPARTE=YA\r\n";
        bench::tx2Tag(t, "TPAG_YA02", forma);
        bench::tx2Tag(t, "VPAG_YA03", forma == "90" || outraFinalidade ? QByteArray("0.00") : notas.at(n, 7));
        if (notas.at(n, 4).toInt() != 0 && (forma == "03" || forma == "04"))
            bench::tx2Tag(t, "TPINTEGRA_YA04A", "1");
        t += "SALVARPARTE=YA\r\nSALVAR";
        gravacoes.push_back({QString::fromUtf8(t), id.toInt()});
    }
    raw.executeEach("UPDATE NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = $1 WHERE ID_NOTA_FISCAL = $2", gravacoes);
    raw.command("COMMIT");
    return textos;
}

bool mede(const bench::Options &o)
{
    const int itens = o.small ? 5 : 30;
    bench::Modulo modulo;
    TestDatabase &database = modulo.database;
    carrega(database, itens);
    bench::RawTx2 raw(database);
    const Leituras leituras(raw);

    auto *f = CreateForm<TF_eDoc>();
    f->PageControl1->SetActivePage(f->TabSheetRomaneio);
    f->Q_Romaneio->Open();
    std::vector<QByteArray> job(kNotas);
    std::vector<int> chaves(kNotas);
    std::iota(chaves.begin(), chaves.end(), 1);
    std::vector<TNFe> notas;
    // The job's texts are its notes' line lists (and the stored copies, joined by the job): joined
    // into bytes again for the comparison only, untimed.
    const bool ok = bench::pairedTexts(
        o, QStringLiteral("NF-e TX2 %1 notes x %2 items").arg(kNotas).arg(itens), "raw batch reads, text and writes", job,
        [&] {
            // As "Envia" makes a batch of the notes it names: the items read together, the notes'
            // copies stored together at its end.
            notas.assign(chaves.size(), TNFe());
            TF_eDoc::LoteTX2NFe lote(*f, chaves);
            for (size_t n = 0; n < chaves.size(); ++n) {
                notas[n].id_nota = chaves[n];
                f->gerarTX2NFe(notas[n]);
            }
        },
        [&](std::vector<QByteArray> &textos) {
            for (size_t n = 0; n < notas.size(); ++n)
                textos[n] = notas[n].NFe.join(QStringLiteral("\r\n")).toUtf8();
        },
        [&] { return piso(raw, chaves, leituras); });
    delete f;
    return ok && job[0].count("INCLUIRITEM") == itens;
}

}  // namespace

int main(int argc, char **argv) { return bench::tx2Main(argc, argv, mede); }
