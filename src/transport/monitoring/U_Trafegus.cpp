// The Trafegus operations of the trip-monitoring workspace: the look-ups of the load list's vehicle,
// driver, first assistant and carrier with the registration of what Trafegus lacks, the trip
// document and its insertion, the trip made effective or cancelled, and the three updates of a
// registered record. Each registers itself under its name in the workspace's operation registry.
#include "transport/monitoring/U_Trafegus.h"

#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_MonitoramentoJson.h"

#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <list>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using Tela = TF_IntegracaoMonitoramentoViagens;
using Json = JsonOrdenado;

// --- the trip's selections (children of the workspace, made on first use) -----------------------

// One row per order of the load list, nearest the end of the route first (lowest loading order);
// the place's address when the order names one, the client's otherwise, and nothing abroad.
const char *const kEntregasSql =
    "SELECT C.CODIGO_CLIENTE, P.SEQUENCIAL_LOCAL_ENTREGA, C.NOME_FANTAZIA NOME_FANTASIA, C.CGC,\n"
    "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.ENDERECO ELSE L.ENDERECO END ENDERECO,\n"
    "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.NUMERO ELSE L.NUMERO END NUMERO,\n"
    "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE L.CIDADE END MUNICIPIO,\n"
    "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END BAIRRO,\n"
    "       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.UF ELSE L.UF END ESTADO,\n"
    "       NOVRA.SO_NUMERO(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CEP ELSE L.CEP END) CEP,\n"
    "       L.SEQUENCIAL_LOCAL_ENTREGA LOCAL_ENTREGA, C.REFE_LATITUDE LATITUDE_CLIENTE, C.REFE_LONGITUDE LONGITUDE_CLIENTE,\n"
    "       L.LATITUDE LATITUDE_LOCAL, L.LONGITUDE LONGITUDE_LOCAL, C.CODIGO_MUNICIPIO_IBGE IBGE_CLIENTE,\n"
    "       (SELECT MIN(CI.CODIGO_MUNICIPIO_IBGE) FROM NOVRA_FIN.CIDADE CI\n"
    "         WHERE UPPER(CI.DESCRICAO) = UPPER(L.CIDADE) AND CI.UF = L.UF) IBGE_LOCAL\n"
    "  FROM NOVRA_VEN.PEDIDO P\n"
    "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
    "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
    " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND UPPER(NVL(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.UF ELSE L.UF END, ' ')) <> 'EX'\n"
    " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 99999), P.SEQUENCIAL_PEDIDO";

// The authorised CT-e over the load list's notes, in the loading order of the notes' orders.
const char *const kConhecimentosSql =
    "SELECT C.ID_CTE, C.NUMERO_CTE NUMERO_DOCUMENTO, C.VALOR_TOTAL VALOR_PRESTACAO_SERVICO_TOTAL,\n"
    "       MIN(NVL(P.ORDEM_CARREGAMENTO, 99999)) ORDEM\n"
    "  FROM NOVRA_FIS.CTE C\n"
    "  JOIN NOVRA_FIS.CTE_VIAGEM_PEDIDO CV ON CV.ID_CTE = C.ID_CTE\n"
    "  JOIN NOVRA_FIS.VIAGEM_PEDIDO VP ON VP.ID_VIAGEM_PEDIDO = CV.ID_VIAGEM_PEDIDO\n"
    "  JOIN NOVRA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = VP.ID_NOTA_FISCAL\n"
    "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    " WHERE C.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NS.CODIGO_EMPRESA = :codigo_empresa\n"
    "%1"
    " GROUP BY C.ID_CTE, C.NUMERO_CTE, C.VALOR_TOTAL\n"
    " ORDER BY 4, C.NUMERO_CTE, C.ID_CTE";

// The table of selections by name. Selecao looks a query up here, so each name passed to reabre or
// Selecao has to match an entry exactly. The delivery text and the CT-e text each serve two
// entries, which gives the last-delivery reading its own cursor, separate from the one the stop
// loop moves.
const std::vector<SelecaoMonitoramento> &selecoes()
{
    // In the trip header a load list is type '2' as soon as one note goes to another state: a
    // company in SP with notes to SP and MG gives '2', with notes to SP alone '1'. NVL keeps a
    // load list whose SITUACAO is null, since null <> 'C' is not true in SQL. A load list without
    // notes gives no row. Here alone codigo_empresa 0 lifts the company filter. In the CT-e text
    // %1 takes the client filter, or nothing for the destination.
    static const std::vector<SelecaoMonitoramento> s = {
        {"Q_InserirViagemTrafegus", QStringLiteral(
             "SELECT R.SEQUENCIAL_ROMANEIO viag_codigo_externo,\n"
             "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS\n"
             "                           JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
             "                           JOIN NOVRA_FIS.EMPRESA EN ON EN.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
             "                          WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NF.UF_DEST <> EN.UF)\n"
             "            THEN '2' ELSE '1' END viag_ttra_codigo,\n"
             "       PV.CODIGO_PGR_PADRAO viag_pgpg_codigo, T.CGC DOCUMENTO_TRANSPORTADOR, T.RAZAO_SOCIAL razao_social, T.ID_ENTIDADE id_entidade\n"
             "  FROM NOVRA_VEN.ROMANEIO R\n"
             "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
             "  LEFT JOIN NOVRA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND (:codigo_empresa = 0 OR R.CODIGO_EMPRESA = :codigo_empresa)\n"
             "   AND NVL(R.SITUACAO, ' ') <> 'C'\n"
             "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)")},
        {"Q_VeiculoTrafegus", QStringLiteral(
             "SELECT V.NUMERO_PLACA placa, V.UF_PLACA uf_placa FROM NOVRA_VEN.ROMANEIO R\n"
             "  JOIN NOVRA_FRO.EQUIPAMENTO V ON V.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.CODIGO_EMPRESA = :codigo_empresa")},
        {"Q_MotoristaTrafegus", QStringLiteral(
             "SELECT M.NOME motorista_nome, E.CNPJ_CPF cpf_moto FROM NOVRA_VEN.ROMANEIO R\n"
             "  JOIN NOVRA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
             "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = M.ID_ENTIDADE\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.CODIGO_EMPRESA = :codigo_empresa")},
        {"Q_OrigemEmpresaTrafegus", QStringLiteral(
             "SELECT E.NOME_FANTASIA nome_fantasia, E.ENDERECO endereco, E.CEP cep, E.NUMERO numero, E.BAIRRO bairro, E.CIDADE cidade, E.UF uf,\n"
             "       C.REFE_LATITUDE refe_latitude, C.REFE_LONGITUDE refe_longitude, C.CODIGO_CLIENTE codigo_cliente\n"
             "  FROM NOVRA_VEN.ROMANEIO R\n"
             "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
             "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CGC = E.CGC\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.CODIGO_EMPRESA = :codigo_empresa\n"
             " ORDER BY C.CODIGO_CLIENTE")},
        {"Q_LocalEntregaTrafegus", QString::fromLatin1(kEntregasSql)},
        {"Q_ConhecimentosTrafegus", QString::fromLatin1(kConhecimentosSql).arg(QStringLiteral("   AND NS.CODIGO_CLIENTE = :codigo_cliente\n"))},
        {"Q_NFeConhecimentosTrafegus", QStringLiteral(
             "SELECT NF.NUMERO_DOCUMENTO vnfi_numero, NS.SEQUENCIAL_PEDIDO vnfi_pedido, NF.VALOR_TOTAL vnfi_valor\n"
             "  FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO CV\n"
             "  JOIN NOVRA_FIS.VIAGEM_PEDIDO VP ON VP.ID_VIAGEM_PEDIDO = CV.ID_VIAGEM_PEDIDO\n"
             "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = VP.ID_NOTA_FISCAL\n"
             "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
             " WHERE CV.ID_CTE = :id_cte AND NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND NS.CODIGO_EMPRESA = :codigo_empresa\n"
             " ORDER BY NF.NUMERO_DOCUMENTO")},
        {"Q_ClienteUltimaEntregaTrafegus", QString::fromLatin1(kEntregasSql)},
        {"Q_ConhecimentoUltimaEntregaTrafegus", QString::fromLatin1(kConhecimentosSql).arg(QString())},
    };
    // The reference stays valid for the whole run because the vector is a function static, built
    // on the first call.
    return s;
}

// Opens a selection again with fresh rows. The outros list holds just the parameters that change
// from call to call, such as id_cte; the load list and company that the statements also name are
// left to ReabreSelecao, which gets the workspace for it. The query returned is shared by name, so
// a loop over one selection must not reopen that same name in its body.
TQuery *reabre(Tela &t, const char *nome, const QList<QPair<const char *, QVariant>> &outros = {})
{
    return ReabreSelecao(t, Selecao(t, selecoes(), nome), outros);
}

// --- the parts of the trip document ---------------------------------------------------------------

QString semCedilhaTil(QString s)
{
    // Three capitals are replaced: Ç by C, Ã by A and Õ by O. Lower-case letters and other accents
    // pass unchanged, and the length stays the same, so cuts made before or after give the same
    // text.
    s.replace(QChar(0x00C7), QLatin1Char('C')).replace(QChar(0x00C3), QLatin1Char('A')).replace(QChar(0x00D5), QLatin1Char('O'));
    return s;
}

// The address with its number, as long as Trafegus takes it: the street is cut so that the whole
// stays within 50 characters.
QString enderecoComNumero(const QString &endereco, const QString &numero)
{
    // Letters are replaced and blanks trimmed before measuring, so that trailing blanks do not use
    // up part of the 50 characters.
    const QString rua = semCedilhaTil(endereco).trimmed();
    const QString n = numero.trimmed();
    const QString inteiro = rua + QLatin1Char(',') + n;
    // The limit counts the comma and the number: a street of 44 characters with number 12345 gives
    // 44 + 1 + 5 = 50 and goes out whole.
    if (inteiro.size() <= 50)
        return inteiro;
    // The number is kept whole and the street gives way: with number 1234 the street keeps 50 - 1
    // - 4 = 45 characters. The max with 0 matters because left() with a negative count returns the
    // entire string instead of none of it.
    return rua.left(std::max<qsizetype>(0, 50 - 1 - n.size())) + QLatin1Char(',') + n;
}

// The ISO 8601 text of a local time, to the millisecond, with the local offset (Z when none).
QString isoLocal(const QDateTime &t)
{
    // The offset is that of the moment t itself, in seconds, so a time on the other side of a
    // clock change carries its own offset.
    const int offset = t.offsetFromUtc();
    QString zona = QStringLiteral("Z");
    if (offset != 0) {
        // The sign is taken off first so that hours and minutes both come out positive: -10800
        // seconds give 180 minutes and "-03:00", and 19800 give 330 minutes and "+05:30".
        const int m = std::abs(offset) / 60;
        zona = QString(offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + zona;
}

// A delivery place (or the destination) from the current row of an entrega selection.
Json local(TQuery *q, bool comNumero)
{
    // One test decides the source of the IBGE code and both coordinates, in step with the CASE
    // expressions of the SQL, which use the same key for the address. Changing one side alone
    // would mix the client's address with the place's coordinates.
    const bool temLocal = !TextoCampo(q, "LOCAL_ENTREGA").isEmpty();
    Json o;
    o.add("vloc_descricao", semCedilhaTil(TextoCampo(q, "NOME_FANTASIA")).left(30));
    // A stop carries the number inside the street text, under the 50-character limit, as well as
    // in "numero"; the destination carries the street without number and without that cut.
    o.add("logradouro", comNumero ? enderecoComNumero(TextoCampo(q, "ENDERECO"), TextoCampo(q, "NUMERO")) : semCedilhaTil(TextoCampo(q, "ENDERECO")));
    o.add("complemento", QString());
    o.add("cep", TextoCampo(q, "CEP"));
    o.add("numero", TextoCampo(q, "NUMERO"));
    o.add("bairro", TextoCampo(q, "BAIRRO").left(30));
    o.add("cida_descricao_ibge", TextoCampo(q, temLocal ? "IBGE_LOCAL" : "IBGE_CLIENTE"));
    o.add("sigla_estado", TextoCampo(q, "ESTADO"));
    o.add("pais", QString());
    // Coordinates are cut as text, not rounded: "-23.5505199" has 11 characters and becomes
    // "-23.550519". The sign and the point count towards the 10.
    o.add("refe_latitude", TextoCampo(q, temLocal ? "LATITUDE_LOCAL" : "LATITUDE_CLIENTE").left(10));
    o.add("refe_longitude", TextoCampo(q, temLocal ? "LONGITUDE_LOCAL" : "LONGITUDE_CLIENTE").left(10));
    return o;
}

// The CT-e of the current rows of a CT-e selection, each with its notes.
Json conhecimentos(Tela &t, TQuery *ctes, bool somenteOPrimeiro)
{
    // The caller hands over an open CT-e selection, and this walks it from the first row while
    // reopening the notes for each CT-e. The notes are a different selection, so the position in
    // ctes is not disturbed.
    Json lista = Json::lista();
    for (ctes->First(); !ctes->Eof(); ctes->Next()) {
        Json c;
        c.add("vlco_numero", TextoCampo(ctes, "NUMERO_DOCUMENTO"));
        c.add("vlco_valor", TextoCampo(ctes, "VALOR_PRESTACAO_SERVICO_TOTAL"));
        // The load list still filters the notes besides the CT-e, so a CT-e that also covers notes
        // of another load list shows just the notes of this one.
        TQuery *nfe = reabre(t, "Q_NFeConhecimentosTrafegus", {{"id_cte", ctes->FieldByName(QStringLiteral("ID_CTE"))->AsFloat()}});
        Json notas = Json::lista();
        for (nfe->First(); !nfe->Eof(); nfe->Next()) {
            Json n;
            n.add("vnfi_numero", TextoCampo(nfe, "vnfi_numero"));
            n.add("vnfi_pedido", TextoCampo(nfe, "vnfi_pedido"));
            n.add("vnfi_valor", TextoCampo(nfe, "vnfi_valor"));
            notas.itens.push_back(n);
        }
        c.add("notas_fiscais", notas);
        lista.itens.push_back(c);
        // Used for the destination. The selection is sorted by the lowest loading order among the
        // orders of each CT-e, so the one kept is the CT-e nearest the end of the route, in line
        // with the destination taken from the first delivery row.
        if (somenteOPrimeiro)
            break;
    }
    return lista;
}

}  // namespace

// The trip document of the workspace's load list (the body of "InserirViagem").
QString DocumentoViagemTrafegus(TF_IntegracaoMonitoramentoViagens &t)
{
    // These five are opened once, ahead of the loop, whereas the stops and the CT-e are opened
    // inside it. The header selection opened here is also the one from which transportador reads
    // the carrier.
    TQuery *cabecalho = reabre(t, "Q_InserirViagemTrafegus");
    TQuery *veiculos = reabre(t, "Q_VeiculoTrafegus");
    TQuery *motoristas = reabre(t, "Q_MotoristaTrafegus");
    TQuery *origem = reabre(t, "Q_OrigemEmpresaTrafegus");
    TQuery *destino = reabre(t, "Q_ClienteUltimaEntregaTrafegus");
    Json doc;
    // The reference points into doc and is filled further down. With no header row the loop does
    // not run and the document goes out with an empty "viagem" list.
    Json &viagens = doc.add("viagem", Json::lista());
    bool primeira = true;
    for (cabecalho->First(); !cabecalho->Eof(); cabecalho->Next()) {
        Json v;
        v.add("viag_codigo_externo", TextoCampo(cabecalho, "viag_codigo_externo"));
        v.add("viag_ttra_codigo", TextoCampo(cabecalho, "viag_ttra_codigo"));
        v.add("viag_pgpg_codigo", TextoCampo(cabecalho, "viag_pgpg_codigo"));
        v.add("documento_transportador", TextoCampo(cabecalho, "DOCUMENTO_TRANSPORTADOR"));
        // Vehicles and drivers are read once: only the first trip carries them.
        Json &lv = v.add("veiculos", Json::lista());
        // lv is still used after this second add, so add has to leave the members already added
        // where they are; storage that moves its elements as it grows would leave lv dangling.
        Json &lm = v.add("motoristas", Json::lista());
        if (primeira) {
            for (veiculos->First(); !veiculos->Eof(); veiculos->Next()) {
                Json o;
                o.add("placa", TextoCampo(veiculos, "placa"));
                lv.itens.push_back(o);
            }
            for (motoristas->First(); !motoristas->Eof(); motoristas->Next()) {
                Json o;
                o.add("cpf_moto", TextoCampo(motoristas, "cpf_moto"));
                lm.itens.push_back(o);
            }
        }
        // Cleared outside the if, at the end of the part it guards, so that a second header row
        // gets the two lists present but empty.
        primeira = false;
        // One reading of the clock serves both forecasts, which keeps them consistent: built at
        // 08:00, the trip is forecast to start at 08:10 (600 seconds) and to end at 08:00 the next
        // day.
        const QDateTime agora = QDateTime::currentDateTime();
        v.add("viag_previsao_inicio", isoLocal(agora.addSecs(600)));
        v.add("viag_previsao_fim", isoLocal(agora.addSecs(24 * 3600)));
        // The route line comes from the workspace's own Q_Romaneio and not from a selection opened
        // here, so it is as current as that query's last reading.
        v.add("coordenadas", TextoCampo(t.Q_Romaneio, "polyline_roteirizador"));
        Json o;
        // The origin is read from the row on which opening left the query, and nothing moves it.
        // When several clients share the company's CGC, the ORDER BY makes that the one with the
        // lowest client code. The texts are sent as stored, without the cuts applied to stops.
        o.add("vloc_descricao", TextoCampo(origem, "nome_fantasia"));
        o.add("logradouro", TextoCampo(origem, "endereco"));
        o.add("complemento", QString());
        o.add("cep", TextoCampo(origem, "cep"));
        o.add("numero", TextoCampo(origem, "numero"));
        o.add("bairro", TextoCampo(origem, "bairro"));
        o.add("cida_descricao_ibge", TextoCampo(origem, "cidade"));
        o.add("sigla_estado", TextoCampo(origem, "uf"));
        o.add("pais", QString());
        o.add("refe_latitude", TextoCampo(origem, "refe_latitude"));
        o.add("refe_longitude", TextoCampo(origem, "refe_longitude"));
        v.add("origem", o);
        Json &locais = v.add("locais", Json::lista());
        // Opened for each header row because the loop below runs it to its end. Its order, lowest
        // loading order first, is the order in which the stops are listed.
        TQuery *entregas = reabre(t, "Q_LocalEntregaTrafegus");
        // The selection has one row per order, while the trip wants one stop per client and place.
        // The set lives inside the header loop, so each trip starts with none seen.
        QSet<QString> vistos;
        for (entregas->First(); !entregas->Eof(); entregas->Next()) {
            // The slash keeps the two codes apart: client 12 with place 34 gives "12/34" and
            // client 1 with place 234 gives "1/234". An order without a place gives "12/", so the
            // client's own address and a delivery place of the same client stay two stops.
            const QString chave = TextoCampo(entregas, "CODIGO_CLIENTE") + QLatin1Char('/') + TextoCampo(entregas, "LOCAL_ENTREGA");
            if (vistos.contains(chave))
                continue;
            vistos.insert(chave);
            Json l = local(entregas, true);
            // Filtered by the client of the current row, whose code has to be read before the
            // cursor moves on. A stop without CT-e leaves the "conhecimentos" member out instead
            // of sending an empty list.
            TQuery *ctes = reabre(t, "Q_ConhecimentosTrafegus", {{"codigo_cliente", entregas->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()}});
            if (!ctes->IsEmpty())
                l.add("conhecimentos", conhecimentos(t, ctes, false));
            locais.itens.push_back(l);
        }
        // The first row of this ordering is the last delivery of the route, so the destination is
        // also among the stops listed above. It is read through its own selection because entregas
        // has just been run to its end.
        destino->First();
        Json d = local(destino, false);
        TQuery *cteDestino = reabre(t, "Q_ConhecimentoUltimaEntregaTrafegus");
        if (!cteDestino->IsEmpty())
            d.add("conhecimentos", conhecimentos(t, cteDestino, true));
        v.add("destino", d);
        // The trip goes in after its lists are filled, since push_back stores a copy of v and lv,
        // lm and locais refer to the local one.
        viagens.itens.push_back(v);
    }
    return doc.escreve(true);
}

namespace {

// --- the call of one operation ---------------------------------------------------------------------

using Resposta = RespostaMonitoramento;

// Encodes the body as UTF-8 and passes lida through. Callers declare lida outside their try block,
// so that the catch can still read whatever status was put there when the call ends in an
// exception.
Resposta envia(Tela &t, const QString &metodo, const QString &endereco, const QString &corpo, Resposta &lida)
{
    return EnviaMonitoramento(t, metodo, endereco, corpo.toUtf8(), lida);
}

// Read again at each call from the current row of Q_ParametrosIntegracao, so it follows the
// resource selected at that moment. Callers therefore run recurso before they ask for the address.
QString endereco(Tela &t) { return t.Q_ParametrosIntegracao->FieldByName(QStringLiteral("recurso"))->AsString(); }

// A value read from the database going into the address: one path segment, whatever it holds.
QString segmento(const QString &valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

// Percent-encoding turns "AB/1" into "AB%2F1", so a slash, a blank or a question mark in a stored
// value cannot add a segment or start a query. Pass one value at a time: an address with its own
// slashes would lose them.
QString romaneio(Tela &t) { return Tela::TextoReal(t.vSequencialRomaneio); }

QString resposta(const Resposta &r, const Exception &e) { return TextoFalhaMonitoramento(r, e); }

// One statement on the shared database committed once Trafegus has what it stores.
void grava(const QString &nome, const QString &sql, const QString &valor, double chave)
{
    // The statement must name :valor and :chave. confirma is reached after ExecSQL has returned;
    // if that throws, the exception goes on to the calling operation's catch without a commit.
    UnidadeTrabalho unidade(DataModule_Library->Database1, nome);
    auto u = NovaConsulta(sql);
    u->ParamByName(QStringLiteral("valor"))->SetAsString(valor);
    u->ParamByName(QStringLiteral("chave"))->SetAsFloat(chave);
    u->ExecSQL();
    unidade.confirma();
}

// The vehicle's key is read from Q_Romaneio when the code is stored, not when the operation
// starts, so that query has to stay on the load list's row during the call.
void gravaVeiculo(Tela &t, const QString &codigo)
{
    grava(QStringLiteral("trafegus_veiculo"), QStringLiteral("UPDATE novra_fro.equipamento SET id_integracao_trafegus = :valor WHERE codigo_equipamento = :chave"),
          codigo, t.Q_Romaneio->FieldByName(QStringLiteral("codigo_veiculo"))->AsFloat());
}

// Every employee row of the entity gets the code.
void gravaPessoa(const QString &codigo, double entidade)
{
    grava(QStringLiteral("trafegus_pessoa"), QStringLiteral("UPDATE novra_rh.funcionario SET id_motorista_trafegus = :valor WHERE id_entidade = :chave"),
          codigo, entidade);
}

// Without a trip code the state alone goes through the workspace's own routine and the stored trip
// id is left as it is. With one, state and id are written in a single statement. The states passed
// here are 1 after insertion, 2 after the trip is made effective and 3 after cancelling.
void gravaEstado(Tela &t, int estado, const QString &viagem = QString())
{
    // isNull tells an omitted argument from an empty text. An empty but not null string would take
    // the UPDATE below and overwrite the stored id, so callers pass a code only when they have
    // one.
    if (viagem.isNull()) {
        t.GravaStatusMonitoramento(estado);
        return;
    }
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("trafegus_viagem"));
    auto u = NovaConsulta(QStringLiteral("UPDATE novra_ven.romaneio SET status_monitoramento = :estado, id_viagem_trafegus = :viagem\n"
                                         " WHERE sequencial_romaneio = :romaneio"));
    u->ParamByName(QStringLiteral("estado"))->SetAsString(QString::number(estado));
    u->ParamByName(QStringLiteral("viagem"))->SetAsString(viagem);
    u->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(t.vSequencialRomaneio);
    u->ExecSQL();
    unidade.confirma();
}

// The answer read as a JSON object, or the failure path.
QJsonObject objeto(const Resposta &r)
{
    // Text that does not parse gives a null document, which is not an object either, so malformed
    // answers and JSON arrays take the same exit. The exception carries the raw answer, which the
    // callers' catch turns into the message shown.
    const QJsonDocument d = QJsonDocument::fromJson(r.texto.toUtf8());
    if (!d.isObject())
        throw Exception(r.texto);
    return d.object();
}

// The first plain value under a key, through arrays and objects.
QString primeiroValor(const QJsonValue &v)
{
    // Turns an error of unknown shape into one line by going down the first branch:
    // {"cpf":["inválido"]} gives "inválido". An empty array or object on the way gives an empty
    // text, without trying its neighbours.
    if (v.isArray())
        return v.toArray().isEmpty() ? QString() : primeiroValor(v.toArray().first());
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // QJsonObject keeps its keys sorted, so "first" means the lowest key and not the first one
        // received: {"b":"x","a":"y"} gives "y".
        return o.isEmpty() ? QString() : primeiroValor(*o.begin());
    }
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return Tela::TextoReal(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

QString textoLista(const QJsonArray &a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

// F2 of every operation: the console's resource, or the silent abort.
void recurso(Tela &t, double api, const QString &nome, bool levanta = false) { RecursoOuAborta(t, api, nome, levanta); }

// --- the records sent -----------------------------------------------------------------------------

QString campoRomaneio(Tela &t, const char *c) { return TextoCampo(t.Q_Romaneio, c); }
// Reads the current row and moves nothing, which is how the assistant operations all speak of the
// same assistant.
QString campoAjudante(Tela &t, const char *c) { return TextoCampo(t.Q_BuscaAjudanteRomaneio, c); }

Json veiculo(Tela &t)
{
    Json v;
    v.add("placa", campoRomaneio(t, "placa_veiculo"));
    v.add("tipo_veiculo", campoRomaneio(t, "tipo_rodado"));
    return v;
}
Json motorista(Tela &t)
{
    Json m;
    m.add("cpf_motorista", campoRomaneio(t, "cpf_cnpj_motorista"));
    m.add("nome", campoRomaneio(t, "nome"));
    return m;
}
Json ajudante(Tela &t)
{
    Json a;
    a.add("cpf_ajudante", campoAjudante(t, "cpf_cnpj_entregador"));
    a.add("nome", campoAjudante(t, "entregador_nome"));
    return a;
}
// Takes the header selection as it stands, without reopening it. It relies on an earlier reabre of
// "Q_InserirViagemTrafegus", which BuscarTransportador does before it starts this registration.
Json transportador(Tela &t)
{
    TQuery *c = Selecao(t, selecoes(), "Q_InserirViagemTrafegus");
    Json o;
    o.add("documento_transportador", TextoCampo(c, "DOCUMENTO_TRANSPORTADOR"));
    // The person type is a constant and "nome" repeats the company name, so the carrier is
    // described as a legal entity whatever its document.
    o.add("tipo_pessoa", QStringLiteral("pjur"));
    o.add("nome", TextoCampo(c, "razao_social"));
    o.add("razao_social", TextoCampo(c, "razao_social"));
    return o;
}
// Builds {"veiculo":[{...}]} for the registrations, which send a list of one record; the updates
// send the bare record. The key is pasted in without escaping, so it has to be a plain literal.
QString embrulha(const char *chave, const Json &o)
{
    return QStringLiteral("{\"") + QString::fromLatin1(chave) + QStringLiteral("\":[") + o.escreve(false) + QStringLiteral("]}");
}

// --- look-ups ---------------------------------------------------------------------------------------

struct Busca {
    // The three look-ups fill this structure by position, so a field inserted or moved here means
    // changing each of their lists in the same way.
    const char *progresso;
    bool levantaRecurso;
    // identificador and chave go to the log, and identificador also to the workspace on failure;
    // documento is what Trafegus is asked for, as the last segment of the address.
    QString identificador, chave, documento;
    const char *achou, *naoAchou;
    QColor corAchou, corNaoAchou;
    // When set, a failure leaves 999 in vStatusCode in place of the status received. The vehicle
    // look-up sets it; the driver's and the assistant's keep the real status.
    bool status999;
    const char *falha;
    // Must be set, as busca calls it without a test; it gets a code that is not empty.
    std::function<void(const QString &)> guarda;
    // The operation's name in the registry and the name of its resource, which can differ: a
    // vehicle is registered by "EnviarVeiculoTrafegus" with the resource "EnviarVeiculo".
    const char *registro, *recursoRegistro;
};

// Asks for one record by its document and branches on the "codigo" of the answer, not on the
// status. With a code, the local record gets it and nothing more is sent; without one, the
// matching registration runs as an operation of its own. Both ways return true, and an Exception
// in between becomes a shown message and an abort.
bool busca(Tela &t, double api, const QString &nome, const Busca &b)
{
    t.exibirLog(QString::fromUtf8(b.progresso), clr::clBlack);
    // Stands before the try block, so an abort for want of the resource passes by the failure
    // message below. The other operations keep the same order.
    recurso(t, api, nome, b.levantaRecurso);
    Resposta lida;
    try {
        const QString e = endereco(t) + segmento(b.documento);
        const Resposta r = envia(t, QStringLiteral("GET"), e, QStringLiteral("{}"), lida);
        // Logged before the code is looked at, so a search that finds nothing is recorded too. A
        // GET has no body of interest, hence the address is stored in its place.
        t.GravaLogIntegracao(nome, 2, b.identificador, r.texto, e, b.chave, r.status, api);
        const QString codigo = Tela::getCamposJsonString(r.texto, QStringLiteral("codigo"));
        if (!codigo.isEmpty()) {
            t.exibirLog(QString::fromUtf8(b.achou), b.corAchou);
            b.guarda(codigo);
        } else {
            t.exibirLog(QString::fromUtf8(b.naoAchou), b.corNaoAchou);
            t.Operacao(QString::fromLatin1(b.registro), api, QString::fromLatin1(b.recursoRegistro));
        }
        return true;
    } catch (const Exception &e) {
        // The abort is thrown without a text, so these workspace fields are what remains of the
        // failure: the status, an empty body since nothing was sent, and the identifier.
        t.vStatusCode = b.status999 ? 999 : lida.status;
        t.vJsonEnvio.clear();
        t.vIdentificador = b.identificador;
        t.exibirLog(QString::fromUtf8(b.falha) + resposta(lida, e), clr::clRed);
        throw EAbortMonitoramento();
    }
}

bool BuscarVeiculoTrafegus(Tela &t, double api, const QString &nome)
{
    // The plate is used twice: as the segment searched for and inside the identifier of the log.
    const QString placa = campoRomaneio(t, "placa_veiculo");
    return busca(t, api, nome,
                 {"Buscando veículo", false, QStringLiteral("BuscarVeiculo Placa: ") + placa, romaneio(t), placa,
                  "Veículo encontrado, iniciando atualização do veículo", "Veículo não encontrado, iniciando inclusão do veículo", Tela::corSucesso,
                  clr::clBlack, true, "Atenção! Falha na Busca de Veículo - ", [&t](const QString &c) { gravaVeiculo(t, c); }, "EnviarVeiculoTrafegus",
                  "EnviarVeiculo"});
}

bool BuscarMotorista(Tela &t, double api, const QString &nome)
{
    // Read before the call and captured by value, so the code is stored for the driver who was
    // searched for even if Q_Romaneio has been reopened or moved meanwhile.
    const double entidade = t.Q_Romaneio->FieldByName(QStringLiteral("id_entidade_motorista"))->AsFloat();
    return busca(t, api, nome,
                 {"Buscando motorista", true, QStringLiteral("BuscarMotorista Romaneio: ") + romaneio(t), campoRomaneio(t, "id_entidade_motorista"),
                  campoRomaneio(t, "cpf_cnpj_motorista"), "Motorista encontrado, iniciando atualização do motorista",
                  "Motorista não encontrado, iniciando inclusão do motorista", Tela::corSucesso, clr::clBlack, false,
                  "Atenção! Falha na Busca de Motorista - ", [entidade](const QString &c) { gravaPessoa(c, entidade); }, "EnviarMotorista",
                  "EnviarMotorista"});
}

// The first assistant only, even when the load list has two.
bool BuscarAjudante(Tela &t, double api, const QString &nome)
{
    // Both person look-ups store through gravaPessoa, so the key is the entity and not the
    // employee. If driver and assistant were the same entity, both codes would go to the same
    // column.
    const double entidade = t.Q_BuscaAjudanteRomaneio->FieldByName(QStringLiteral("id_entidade_entregador"))->AsFloat();
    return busca(t, api, nome,
                 {"Buscando Ajudante", false, QStringLiteral("BuscarAjudante Romaneio:") + romaneio(t), campoAjudante(t, "id_entidade_entregador"),
                  campoAjudante(t, "cpf_cnpj_entregador"), "Ajudante encontrado, iniciando atualização do ajudante",
                  "Ajudante não encontrado, iniciando inclusão do ajudante", clr::clBlack, Tela::corSucesso, false,
                  "Atenção! Falha na Busca do Ajudante - ", [entidade](const QString &c) { gravaPessoa(c, entidade); }, "EnviarAjudante",
                  "EnviarAjudante"});
}

// --- registrations ----------------------------------------------------------------------------------

struct Registro {
    // campo is the key that holds Trafegus's code in the answer, and it differs by record:
    // "codigo_veiculo", "codigo_motorista", "codigo_transportador". Like the look-ups, these lists
    // are filled by position.
    const char *progresso, *campo, *sucesso, *falha;
    // The log key can differ between outcomes: a vehicle is logged under the bare load list number
    // when accepted and under "Romaneio: " plus the number when refused. The driver and the
    // carrier use one key for both.
    QString corpo, identificador, chave, chaveFalha;
    bool listaDeErros;  // the failure shows the "error" array, else its first value
    // May be empty, as it is for the carrier; registra tests it before calling.
    std::function<void(const QString &)> guarda;
};

// Sends one record and sorts the answer three ways. A code means success: it is stored, shown and
// logged. No code but an error means refusal: vErro is set, 999 is logged as the status and true
// is returned. An answer that fits neither, or a failed call, is shown and aborts.
bool registra(Tela &t, double api, const QString &nome, const Registro &g)
{
    t.exibirLog(QString::fromUtf8(g.progresso), clr::clBlack);
    recurso(t, api, nome);
    Resposta lida;
    try {
        const Resposta r = envia(t, QStringLiteral("POST"), endereco(t), g.corpo, lida);
        const QJsonObject o = objeto(r);
        QJsonArray erros;
        // For the vehicle and the driver "error" has to be an array when present; {"error":"x"}
        // counts as an answer not understood and goes to the catch. An array beside a code does
        // not prevent success, because the code is tested first.
        if (g.listaDeErros && o.contains(QStringLiteral("error"))) {
            if (!o.value(QStringLiteral("error")).isArray())
                throw Exception(r.texto);
            erros = o.value(QStringLiteral("error")).toArray();
        }
        const QString codigo = Tela::getCamposJsonString(r.texto, QString::fromLatin1(g.campo));
        if (!codigo.isEmpty()) {
            // The code is stored before success is shown, so a failure of the database ends in the
            // catch and not under a success message.
            if (g.guarda)
                g.guarda(codigo);
            t.exibirLog(QString::fromUtf8(g.sucesso), Tela::corSucesso);
            t.GravaLogIntegracao(nome, 0, g.identificador, r.texto, g.corpo, g.chave, r.status, api);
        } else {
            // With listaDeErros an answer with neither code nor error list cannot be explained to
            // the user, so it is thrown with its raw text. Without the flag the same answer counts
            // as a refusal and the text after "Falha! " is empty.
            if (g.listaDeErros && !o.contains(QStringLiteral("error")))
                throw Exception(r.texto);
            t.exibirLog(QStringLiteral("Falha! ") + (g.listaDeErros ? textoLista(erros) : primeiroValor(o.value(QStringLiteral("error")))), clr::clRed);
            t.vErro = true;
            t.GravaLogIntegracao(nome, 0, g.identificador, r.texto, g.corpo, g.chaveFalha, 999, api);
        }
        return true;
    } catch (const Exception &e) {
        t.vStatusCode = lida.status;
        t.vJsonEnvio = g.corpo;
        t.vIdentificador = g.identificador;
        t.exibirLog(QString::fromUtf8(g.falha) + resposta(lida, e), clr::clRed);
        throw EAbortMonitoramento();
    }
}

bool EnviarVeiculoTrafegus(Tela &t, double api, const QString &nome)
{
    return registra(t, api, nome,
                    {"Enviando veículo", "codigo_veiculo", "Veículo enviado com sucesso!", "Atenção! Falha no Envio de Veículo - ",
                     embrulha("veiculo", veiculo(t)), QStringLiteral("EnviarVeiculo Placa: ") + campoRomaneio(t, "placa_veiculo"), romaneio(t),
                     QStringLiteral("Romaneio: ") + romaneio(t), true, [&t](const QString &c) { gravaVeiculo(t, c); }});
}

// The entity is read twice: as a number for the key of the UPDATE and as text for the log.
bool EnviarMotorista(Tela &t, double api, const QString &nome)
{
    const double entidade = t.Q_Romaneio->FieldByName(QStringLiteral("id_entidade_motorista"))->AsFloat();
    const QString chave = campoRomaneio(t, "id_entidade_motorista");
    return registra(t, api, nome,
                    {"Enviando Motorista", "codigo_motorista", "Motorista enviado com sucesso!", "Atenção! Falha no Envio do Motorista - ",
                     embrulha("motorista", motorista(t)), QStringLiteral("EnviarMotorista Romaneio: ") + romaneio(t), chave, chave, true,
                     [entidade](const QString &c) { gravaPessoa(c, entidade); }});
}

// Trafegus's code of a carrier is never kept: every send looks the carrier up again.
bool EnviarTransportador(Tela &t, double api, const QString &nome)
{
    // Uses the header row that BuscarTransportador has just reopened; the document serves as the
    // log key for both outcomes.
    const QString documento = TextoCampo(Selecao(t, selecoes(), "Q_InserirViagemTrafegus"), "DOCUMENTO_TRANSPORTADOR");
    return registra(t, api, nome,
                    {"Enviando Transportador", "codigo_transportador", "Transportador enviado com sucesso!", "Atenção! Falha no Envio do Transportador - ",
                     embrulha("transportador", transportador(t)), QStringLiteral("EnviarTransportador Romaneio: ") + romaneio(t), documento, documento,
                     false, nullptr});
}

// The assistant's answer is logged as it comes; a refusal is shown and logged again but does not
// stop the chain.
bool EnviarAjudante(Tela &t, double api, const QString &nome)
{
    // Written out instead of using registra because the order differs: the answer is logged before
    // it is parsed, so even one that is not JSON leaves a record, and a refusal does not set
    // vErro.
    t.exibirLog(QStringLiteral("Enviando ajudante"), clr::clBlack);
    recurso(t, api, nome);
    const QString corpo = embrulha("ajudante", ajudante(t));
    const QString ident = QStringLiteral("EnviarAjudante Romaneio: ") + romaneio(t);
    const QString chave = campoAjudante(t, "id_entidade_entregador");
    Resposta lida;
    try {
        const Resposta r = envia(t, QStringLiteral("POST"), endereco(t), corpo, lida);
        t.GravaLogIntegracao(nome, 0, ident, r.texto, corpo, chave, r.status, api);
        const QJsonObject o = objeto(r);
        // The assistant's code comes back under "codigo_embarcador", while the look-up reads
        // "codigo"; both end up in the same employee column.
        const QString codigo = Tela::getCamposJsonString(r.texto, QStringLiteral("codigo_embarcador"));
        if (!codigo.isEmpty()) {
            gravaPessoa(codigo, t.Q_BuscaAjudanteRomaneio->FieldByName(QStringLiteral("id_entidade_entregador"))->AsFloat());
            t.exibirLog(QStringLiteral("Ajudante enviado com sucesso!"), Tela::corSucesso);
        } else {
            t.exibirLog(QStringLiteral("Falha! ") + primeiroValor(o.value(QStringLiteral("error"))), clr::clRed);
            // A second record of the same answer, this time with 999, tells the refusal from the
            // first record, which keeps the status received.
            t.GravaLogIntegracao(nome, 0, ident, r.texto, corpo, chave, 999, api);
        }
        return true;
    } catch (const Exception &e) {
        t.vStatusCode = lida.status;
        t.vJsonEnvio = corpo;
        t.vIdentificador = ident;
        t.exibirLog(QStringLiteral("Atenção! Falha no Envio do Ajudante - ") + resposta(lida, e), clr::clRed);
        throw EAbortMonitoramento();
    }
}

bool BuscarTransportador(Tela &t, double api, const QString &nome)
{
    t.exibirLog(QStringLiteral("Buscando Transportador"), clr::clBlack);
    recurso(t, api, nome);
    // Reopened here so that the carrier is the one now on the load list. EnviarTransportador and
    // transportador read this same selection without reopening it, so this line has to stay ahead
    // of the call that starts them.
    const QString documento = TextoCampo(reabre(t, "Q_InserirViagemTrafegus"), "DOCUMENTO_TRANSPORTADOR");
    const QString ident = QStringLiteral("BuscarTransportador Romaneio: ") + romaneio(t);
    Resposta lida;
    try {
        const QString e = endereco(t) + segmento(documento);
        const Resposta r = envia(t, QStringLiteral("GET"), e, QStringLiteral("{}"), lida);
        t.GravaLogIntegracao(nome, 2, ident, r.texto, e, documento, r.status, api);
        // Just the presence of a code counts, and its value is dropped. This is why the look-up
        // does not use busca, which would need somewhere to store it.
        if (!Tela::getCamposJsonString(r.texto, QStringLiteral("codigo")).isEmpty()) {
            t.exibirLog(QStringLiteral("Transportador encontrado"), Tela::corSucesso);
        } else {
            t.exibirLog(QStringLiteral("Transportador não encontrado, iniciando inclusão do transportador"), Tela::corSucesso);
            t.Operacao(QStringLiteral("EnviarTransportador"), api, QStringLiteral("EnviarTransportador"));
        }
        return true;
    } catch (const Exception &e) {
        t.vStatusCode = lida.status;
        t.vJsonEnvio = QStringLiteral("{}");
        t.vIdentificador = ident;
        t.exibirLog(QStringLiteral("Atenção! Falha na Busca do Transportador - ") + resposta(lida, e), clr::clRed);
        throw EAbortMonitoramento();
    }
}

// --- the trip -------------------------------------------------------------------------------------

bool InserirViagem(Tela &t, double api, const QString &nome)
{
    t.exibirLog(QStringLiteral("Enviando Viagem"), clr::clBlack);
    recurso(t, api, nome);
    const QString ident = QStringLiteral("InserirViagem Romaneio: ") + romaneio(t);
    // Declared outside the try block so that the catch can hand over the document that was sent.
    // It is still empty there if building it was what failed.
    QString documento;
    Resposta lida;
    try {
        // Built inside the try block, so an error in one of the selections is reported as a failed
        // trip, like an error of the call.
        documento = DocumentoViagemTrafegus(t);
        const Resposta r = envia(t, QStringLiteral("POST"), endereco(t), documento, lida);
        const QString viagem = Tela::getCamposJsonString(r.texto, QStringLiteral("cod_viagem"));
        // Read without objeto because a text that is not JSON must not throw here: object() is
        // then empty, the value is undefined, isArray is false, and the raw answer is shown after
        // "Falha! ".
        const QJsonValue erro = QJsonDocument::fromJson(r.texto.toUtf8()).object().value(QStringLiteral("error"));
        if (!viagem.isEmpty()) {
            t.vStatusCode = r.status;
            // State 1 and the trip code are written together, before success is announced.
            // mudaStatus later needs this code for its address.
            gravaEstado(t, 1, viagem);
            t.exibirLog(QStringLiteral("Viagem enviado com sucesso!"), Tela::corSucesso);
            t.GravaLogIntegracao(nome, 0, ident, r.texto, documento, romaneio(t), r.status, api);
            return true;
        }
        // Neither a trip nor Trafegus's list of errors: the answer itself tells what went wrong.
        t.exibirLog(erro.isArray() ? textoLista(erro.toArray()) : QStringLiteral("Falha! ") + r.texto, clr::clRed);
        // A refusal still returns true. What marks it are this flag and the 999 in the log, in
        // contrast to the abort of the catch.
        t.vErro = true;
        t.GravaLogIntegracao(nome, 0, ident, r.texto, documento, romaneio(t), 999, api);
        return true;
    } catch (const Exception &e) {
        t.vStatusCode = lida.status;
        t.vJsonEnvio = documento;
        t.vIdentificador = ident;
        t.exibirLog(QStringLiteral("Atenção! Falha no Envio de Viagem - ") + resposta(lida, e) + QStringLiteral(", verique no console de integração"),
                    clr::clRed);
        throw EAbortMonitoramento();
    }
}

// What differs between making a trip effective and cancelling it: the texts, the body, the local
// state written on success, and the two flags at the end that say how strictly a refusal or a
// failure is treated.
struct Status {
    const char *progresso;
    const char *corpo;
    int estado;
    const char *sucesso, *identificador, *falha;
    // registraRecusa decides whether an answer other than 201 is also logged after being shown;
    // abortaNaFalha decides whether an exception stops the chain or makes the operation return
    // false.
    bool registraRecusa, abortaNaFalha;
};

bool mudaStatus(Tela &t, double api, const QString &nome, const Status &s)
{
    t.exibirLog(QString::fromUtf8(s.progresso), clr::clBlack);
    recurso(t, api, nome);
    const QString corpo = QString::fromLatin1(s.corpo);
    Resposta lida;
    try {
        // The trip code is written to the table by a separate UPDATE, so an already open
        // Q_Romaneio still holds the row from before. Reopening brings in the code of a trip
        // inserted a moment ago in the same chain.
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        QString viagem = campoRomaneio(t, "id_viagem_trafegus");
        // Keeps the segment from being empty when the load list has no trip: :id_viagem then
        // becomes 0 and the call is still made.
        if (viagem.isEmpty())
            viagem = QStringLiteral("0");
        QString e = endereco(t);
        // The resource carries the placeholder inside its address, unlike the look-ups and
        // updates, where the value is appended at the end.
        e.replace(QStringLiteral(":id_viagem"), segmento(viagem));
        const Resposta r = envia(t, QStringLiteral("PUT"), e, corpo, lida);
        // 201 is the one status taken as accepted; another one, 200 included, shows the answer and
        // leaves the local state unchanged.
        if (r.status == 201) {
            t.vStatusCode = 201;
            // Called without a trip code, so the stored id survives the change of state.
            gravaEstado(t, s.estado);
            t.exibirLog(QString::fromUtf8(s.sucesso), Tela::corSucesso);
        } else {
            t.exibirLog(r.texto, clr::clRed);
            if (!s.registraRecusa)
                return true;
        }
        t.GravaLogIntegracao(nome, 0, QString::fromUtf8(s.identificador), r.texto, QStringLiteral("{}"), romaneio(t), r.status, api);
        return true;
    } catch (const Exception &e) {
        t.vStatusCode = lida.status;
        t.vJsonEnvio = QStringLiteral("{}");
        // The suffix sets a failed change of status apart from the identifier used in the log of
        // an answered one.
        t.vIdentificador = QString::fromUtf8(s.identificador) + QStringLiteral(" Pendente");
        t.exibirLog(QString::fromUtf8(s.falha) + resposta(lida, e) + QStringLiteral(", verique no console de integração"), clr::clRed);
        if (s.abortaNaFalha)
            throw EAbortMonitoramento();
        return false;
    }
}

// Sends status 1 and on acceptance writes local state 2, as local 1 already stands for an inserted
// trip; cancelling in the same way sends 2 and writes 3. Refusals are logged and a failure aborts
// the chain.
bool AtualizarViagem(Tela &t, double api, const QString &nome)
{
    return mudaStatus(t, api, nome,
                      {"Efetivando Viagem", " {\"status_viagem\": {\"id_novo_status\": 1}}", 2, "Viagem Efetivada com sucesso!", "Efetivando viagem",
                       "Atenção! Falha na efetivação da viagem - ", true, true});
}

// The lenient counterpart: a refusal is shown without being logged, and an exception gives false
// instead of an abort, so the caller has to look at the result.
bool CancelarViagem(Tela &t, double api, const QString &nome)
{
    return mudaStatus(t, api, nome,
                      {"CancelarViagem", " {\"status_viagem\": {\"id_novo_status\": 2}}", 3, "Viagem Cancelada com sucesso!", "Cancelamento viagem",
                       "Atenção! Falha no cancelamento da viagem - ", false, false});
}

// --- updates of a registered record (nothing in this system calls them) ------------------------------

struct Atualizacao {
    const char *progresso;
    // Shows the progress text once more after an accepted update; set for the vehicle and the
    // driver.
    bool repeteProgresso;
    // sufixo is the segment that names the record in the address, and its kind varies: the plate
    // for a vehicle, Trafegus's code for a driver, the CPF for an assistant.
    QString sufixo, corpo, identificador, chave;
    const char *campo;
    const char *falha;
    std::function<void(const QString &)> guarda;
};

// Sends the bare record with PUT to the resource's address plus the suffix. With status 200 the
// returned code is stored and the answer logged; an exception shows the failure text and aborts,
// with the load list number as identifier.
bool atualiza(Tela &t, double api, const QString &nome, const Atualizacao &a)
{
    t.exibirLog(QString::fromUtf8(a.progresso), clr::clBlack);
    recurso(t, api, nome);
    Resposta lida;
    try {
        const Resposta r = envia(t, QStringLiteral("PUT"), endereco(t) + segmento(a.sufixo), a.corpo, lida);
        if (r.status == 200) {
            t.vStatusCode = r.status;
            if (a.repeteProgresso)
                t.exibirLog(QString::fromUtf8(a.progresso), clr::clBlack);
            // The code is the answer's own key, not one of a nested record.
            const QJsonValue v = objeto(r).value(QString::fromLatin1(a.campo));
            // toString() of a JSON number is an empty string, so a numeric code needs its own
            // conversion. A missing or null key gives an empty text and the stored code is left
            // alone.
            const QString codigo = v.isDouble() ? Tela::TextoReal(v.toDouble()) : v.toString();
            if (!codigo.isEmpty())
                a.guarda(codigo);
            t.GravaLogIntegracao(nome, 1, a.identificador, r.texto, a.corpo, a.chave, t.vStatusCode, api);
        }
        return true;
    } catch (const Exception &e) {
        t.vStatusCode = lida.status;
        t.vJsonEnvio = a.corpo;
        t.vIdentificador = romaneio(t);
        t.exibirLog(QString::fromUtf8(a.falha) + resposta(lida, e), clr::clRed);
        throw EAbortMonitoramento();
    }
}

// The plate serves both as the address segment and as the log identifier, and the load list number
// is the key.
bool AtualizarVeiculo(Tela &t, double api, const QString &nome)
{
    const QString placa = campoRomaneio(t, "placa_veiculo");
    return atualiza(t, api, nome,
                    {"Atualizando veículo", true, placa, veiculo(t).escreve(false), placa, romaneio(t), "codigo",
                     "Atenção! Falha na Atualização do Veículo - ", [&t](const QString &c) { gravaVeiculo(t, c); }});
}

// The address is built from id_motorista_trafegus, so the driver must already have got a code from
// the look-up or the registration, and Q_Romaneio must have been read since then.
bool AtualizarMotorista(Tela &t, double api, const QString &nome)
{
    const double entidade = t.Q_Romaneio->FieldByName(QStringLiteral("id_entidade_motorista"))->AsFloat();
    return atualiza(t, api, nome,
                    {"Atualizando motorista", true, campoRomaneio(t, "id_motorista_trafegus"), motorista(t).escreve(false), romaneio(t),
                     campoRomaneio(t, "id_entidade_motorista"), "codigo", "Atenção! Falha na Atualização do Motorista - ",
                     [entidade](const QString &c) { gravaPessoa(c, entidade); }});
}

bool AtualizarAjudante(Tela &t, double api, const QString &nome)
{
    // Captured by value like the driver's entity. The code is expected under "codigo_embarcador",
    // as in the assistant's registration.
    const double entidade = t.Q_BuscaAjudanteRomaneio->FieldByName(QStringLiteral("id_entidade_entregador"))->AsFloat();
    return atualiza(t, api, nome,
                    {"Atualizando judante", false, campoAjudante(t, "cpf_cnpj_entregador"), ajudante(t).escreve(false), romaneio(t),
                     campoAjudante(t, "id_entidade_entregador"), "codigo_embarcador", "Atenção! Falha na Atualização do Ajudante - ",
                     [entidade](const QString &c) { gravaPessoa(c, entidade); }});
}

// The constant exists to run the lambda while the program's static objects are initialised, before
// an operation can be asked for by name. The keys are what callers use: busca passes
// "EnviarVeiculoTrafegus", "EnviarMotorista" and "EnviarAjudante" to Operacao, and
// BuscarTransportador passes "EnviarTransportador", so renaming a key means changing those texts
// too.
const bool registrados = [] {
    auto &r = OperacoesMonitoramentoRegistradas();
    r.insert(QStringLiteral("BuscarVeiculoTrafegus"), BuscarVeiculoTrafegus);
    r.insert(QStringLiteral("BuscarMotorista"), BuscarMotorista);
    r.insert(QStringLiteral("BuscarAjudante"), BuscarAjudante);
    r.insert(QStringLiteral("BuscarTransportador"), BuscarTransportador);
    r.insert(QStringLiteral("InserirViagem"), InserirViagem);
    r.insert(QStringLiteral("AtualizarViagem"), AtualizarViagem);
    r.insert(QStringLiteral("CancelarViagem"), CancelarViagem);
    r.insert(QStringLiteral("EnviarVeiculoTrafegus"), EnviarVeiculoTrafegus);
    r.insert(QStringLiteral("EnviarMotorista"), EnviarMotorista);
    r.insert(QStringLiteral("EnviarAjudante"), EnviarAjudante);
    r.insert(QStringLiteral("EnviarTransportador"), EnviarTransportador);
    r.insert(QStringLiteral("AtualizarVeiculo"), AtualizarVeiculo);
    r.insert(QStringLiteral("AtualizarMotorista"), AtualizarMotorista);
    r.insert(QStringLiteral("AtualizarAjudante"), AtualizarAjudante);
    return true;
}();

}  // namespace
