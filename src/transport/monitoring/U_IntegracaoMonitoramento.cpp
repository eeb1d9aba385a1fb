/*
 * Sends a load list to the trip-monitoring web service as a trip, or cancels one, and on request
 * records the outcome in NOVRA_VEN.ROMANEIO. Both entry points reset their outputs, read the
 * company's parameters, stop if the integration is off or incomplete, call the service and turn
 * its answer into a protocol number and a message. For a sending, the trip is built from the
 * database as a tree of deliveries, invoices and items, and the same tree feeds both the real call
 * and a text copy of it. The functions share no mutable state; everything passes through arguments
 * and results.
 */
#include "transport/monitoring/U_IntegracaoMonitoramento.h"

#include "transport/monitoring/SiviraFullWebServiceSoap.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "sys/FormatSettings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"

#include <QXmlStreamWriter>

#include <cmath>
#include <map>
#include <memory>

using namespace monitoramento;

namespace U_IntegracaoMonitoramento {

// Does nothing without an edit. Colour and weight are set before the line is added, so that the
// new text takes them; any colour other than black is also bold. Focus moves only to a visible,
// enabled control. ProcessMessages runs the pending events, so other handlers may run before this
// returns, and the caller must be ready for that.
void AdicionaLinhaLog(TRichEdit *Edit, const QString &Texto, const QColor &Cor)
{
    if (!Edit)
        return;
    Edit->SetSelColor(Cor);
    Edit->SetSelBold(Cor != clr::clBlack);
    Edit->AddLine(Texto);
    if (Edit->isVisible() && Edit->isEnabled())
        Edit->setFocus();
    Edit->repaint();
    Application()->ProcessMessages();
}

}  // namespace U_IntegracaoMonitoramento

namespace {

// The operations this unit calls. nomeServico tests only for ImportarViagem, so a value added here
// would be named "CancelarViagem" until that function is extended too.
enum class TServico { ImportarViagem, CancelarViagem };

QString nomeServico(TServico s) { return s == TServico::ImportarViagem ? QStringLiteral("ImportarViagem") : QStringLiteral("CancelarViagem"); }

// One company's settings for the service. The defaults describe a company with no parameter row:
// ativo stays false, and both entry points then return without calling the service.
struct Parametros {
    bool ativo = false;
    QString url, usuario, senha, codigoCancelamento, tipo;
    QVariant temperaturaMinima, temperaturaMaxima;
};

// Read afresh on every call; a failure here reaches the caller.
Parametros leParametros(double empresa)
{
    auto q = NovaConsulta(QStringLiteral(
        "SELECT UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, WEB_SERVICE_URL, WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA,\n"
        "       CODIGO_CANCELAMENTO, TIPO_MONITORAMENTO, TEMPERATURA_MINIMA, TEMPERATURA_MAXIMA\n"
        "  FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    q->Open();
    Parametros p;
    // No row gives the defaults, which the callers treat like an integration that is switched off:
    // no message and a protocol of -1.
    if (q->IsEmpty())
        return p;
    // Both conditions must hold: the flag is 1 and the layout is exactly "R". With the flag at 1
    // and another layout the company counts as inactive and nothing is sent.
    p.ativo = q->FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() == 1
              && q->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString() == QLatin1String("R");
    // Only the address is trimmed, so one made of spaces alone is reported as missing by
    // faltaParametro. Login and password are kept exactly as stored, spaces included.
    p.url = q->FieldByName(QStringLiteral("WEB_SERVICE_URL"))->AsString().trimmed();
    p.usuario = q->FieldByName(QStringLiteral("WEB_SERVICE_USUARIO"))->AsString();
    p.senha = q->FieldByName(QStringLiteral("WEB_SERVICE_SENHA"))->AsString();
    p.codigoCancelamento = q->FieldByName(QStringLiteral("CODIGO_CANCELAMENTO"))->AsString();
    p.tipo = q->FieldByName(QStringLiteral("TIPO_MONITORAMENTO"))->AsString();
    p.temperaturaMinima = q->FieldByName(QStringLiteral("TEMPERATURA_MINIMA"))->Value();
    p.temperaturaMaxima = q->FieldByName(QStringLiteral("TEMPERATURA_MAXIMA"))->Value();
    return p;
}

// The message of a missing address, login or password; empty when all are set.
QString faltaParametro(const Parametros &p)
{
    // Stops at the first gap, so a company lacking both address and password hears of the address
    // only. Callers use the empty result as the sign to go on.
    if (p.url.isEmpty())
        return QStringLiteral("URL do webservice não está parametrizado!");
    if (p.usuario.isEmpty())
        return QStringLiteral("O Usuário do webservice não está parametrizado!");
    if (p.senha.isEmpty())
        return QStringLiteral("A Senha do webservice não está parametrizado!");
    return QString();
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// A date of a selection (computed columns come as day numbers), or null.
QVariant data(TField *f) { return f->IsNull() ? QVariant() : QVariant(f->AsDateTime()); }
// Writes a whole number without decimals or exponent, so 12345678 gives "12345678". A null gives
// "0", not an empty text, so callers that want a blank for a missing value must test for null
// first.
QString numero(const QVariant &v) { return QString::number(v.toDouble(), 'f', 0); }

// A null column becomes 0, so the element carries a number either way. The object is newly
// allocated on each call, and the callers pass it straight to a setter of the element being
// filled.
soap::TXSDecimal *decimal(const QVariant &v)
{
    auto *d = new soap::TXSDecimal;
    d->SetAsDouble(v.isNull() ? 0.0 : v.toDouble());
    return d;
}

// A sum with one decimal place, written with a point whatever the process's settings are.
soap::TXSDecimal *soma(double v) { return new soap::TXSDecimal(QString::number(v, 'f', 1)); }

// Wraps the database's date as it is; no time-zone shift is made here. Callers must test for null
// first, since this function has no way to express a missing date.
soap::TXSDateTime *dataHora(const QDateTime &v)
{
    auto *d = new soap::TXSDateTime;
    d->SetAsUTCDateTime(v);
    return d;
}

// The load list's own orders (unless it has transshipped load lists) and the orders of the load
// lists transshipped from it.
const char *const kPedidosViagem =
    "SELECT P.* FROM NOVRA_VEN.PEDIDO P\n"
    "  JOIN NOVRA_VEN.ROMANEIO RP ON RP.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    " WHERE (RP.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(RP.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0)\n"
    "    OR (RP.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO AND NVL(RP.TRANSBORDO_CARGA, 0) = 1)";

// One row per stop of the trip. The key is the delivery place or, without one, 'C' and the client
// code: place 7 gives '7' and client 7 gives 'C7', so the two cannot merge. Address and
// coordinates come from the place when there is one, else from the client. Orders with no issued
// invoice are left out. ORDER BY 3 is SEQUENCIA, the highest loading order among the stop's
// orders: orders 2 and 5 put the stop at 5.
QString sqlEntregas()
{
    return QStringLiteral(
               "SELECT /*PRG#18160*/ MAX(P.SEQUENCIAL_LOCAL_ENTREGA) SEQUENCIAL_LOCAL_ENTREGA, MAX(P.CODIGO_CLIENTE) CODIGO_CLIENTE,\n"
               "       MAX(NVL(P.ORDEM_CARREGAMENTO, 0)) SEQUENCIA, MAX(NVL(LE.CODIGO_LOCAL, C.CGC)) CODIGO, MAX(C.RAZAO_SOCIAL) REFERENCIA,\n"
               "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE LE.LATITUDE END) LATITUDE,\n"
               "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE LE.LONGITUDE END) LONGITUDE,\n"
               "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN NVL(C.ENDERECO, '') || ' ' || NVL(C.NUMERO, '')\n"
               "                ELSE NVL(LE.ENDERECO, '') || ' ' || NVL(LE.NUMERO, '') END) ENDERECO,\n"
               "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE LE.BAIRRO END) BAIRRO,\n"
               "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE LE.CIDADE END) CIDADE\n"
               "  FROM (%1) P\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
               " WHERE EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NS.SITUACAO = 'I')\n"
               " GROUP BY NVL(TO_CHAR(P.SEQUENCIAL_LOCAL_ENTREGA), 'C' || TO_CHAR(P.CODIGO_CLIENTE))\n"
               " ORDER BY 3")
        .arg(QString::fromLatin1(kPedidosViagem));
}

// The latest delivery date (else departure date) over the trip's issued invoices.
QString sqlEstimativa()
{
    return QStringLiteral("SELECT MAX(NVL(P.DATA_ENTREGA, NS.DATA_SAIDA)) FROM (%1) P\n"
                          "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NS.SITUACAO = 'I'")
        .arg(QString::fromLatin1(kPedidosViagem));
}

// The invoices of one stop, chosen by the same key as in sqlEntregas. The client form also demands
// a null delivery place; otherwise an order bound for a place would appear again under its client.
// The text holds either :LOCAL or :CLIENTE, never both, so the caller must bind the one that
// matches the argument. The left join keeps invoices whose order has no representative.
QString sqlNotas(bool localEntrega)
{
    return QStringLiteral(
               "SELECT /*PRG#18160*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.PESO_BRUTO, NS.PESO_LIQUIDO, NS.VALOR_TOTAL,\n"
               "       NS.OBSERVACOES_CORPO, NS.OBSERVACOES_ADICIONAIS, P.SEQUENCIAL_PEDIDO, NVL(P.ORDEM_CARREGAMENTO, 0) ORDEM_CARREGAMENTO,\n"
               "       P.CODIGO_REPRESENTANTE, RP.RAZAO_SOCIAL NOME_VENDEDOR, RP.FONE FONE_VENDEDOR, RP.E_MAIL EMAIL_VENDEDOR,\n"
               "       C.RAZAO_SOCIAL, NVL(P.DATA_ENTREGA, NS.DATA_SAIDA) ESTIMATIVA\n"
               "  FROM (%1) P\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NS.SITUACAO = 'I'\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
               " WHERE %2\n"
               " ORDER BY NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA")
        .arg(QString::fromLatin1(kPedidosViagem),
             localEntrega ? QStringLiteral("P.SEQUENCIAL_LOCAL_ENTREGA = :LOCAL")
                          : QStringLiteral("P.SEQUENCIAL_LOCAL_ENTREGA IS NULL AND P.CODIGO_CLIENTE = :CLIENTE"));
}

// The unit of the invoice line wins over the unit of the product, and left joins keep lines that
// have neither. The ordering matters because itensDaNota numbers the items as the rows arrive.
const char *const kItens =
    "SELECT /*PRG#18160*/ I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, NVL(UI.DESCRICAO, UP.DESCRICAO) UNIDADE,\n"
    "       I.QUANTIDADE, I.VALOR_UNITARIO, I.PESO\n"
    "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA UI ON UI.CODIGO_UNIDADE_MEDIDA = I.UNIDADE\n"
    "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA UP ON UP.CODIGO_UNIDADE_MEDIDA = PR.CODIGO_UNIDADE_MEDIDA\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
    " ORDER BY I.NUMERO_ITEM, I.ID_ITEM_SAIDA_PRODUTO";

// Per product of the order: its stock allocations (dates, net weight, tare) and the gross weight
// its items ship with. An allocation names its box by the box's number as text (ID_LOTE).
const char *const kResumoLotes =
    "SELECT /*PRG#18160*/ IP.SEQUENCIAL_PRODUTO, MIN(LE.DATA_PRODUCAO) FABRICADO_EM, MIN(LE.DATA_VALIDADE) VALIDO_ATE,\n"
    "       SUM(NVL(IPL.PESO, 0)) PESO_ALOCADO, SUM(LE.TARA_TOTAL) TARA_TOTAL,\n"
    "       SUM(NVL(IPL.QUANTIDADE, 0) * NVL(PR.EMBALAGEM_INDIVIDUAL, 0) + NVL(EMB.PESO, 0) + NVL(PR.PESO_EMBALAGEM_COLETIVA, 0)) TARA_CALCULADA\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
    "  JOIN NOVRA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN NOVRA_VEN.EMBALAGEM EMB ON EMB.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
    "  LEFT JOIN NOVRA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = TO_NUMBER(IPL.ID_LOTE)\n"
    " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO\n"
    " GROUP BY IP.SEQUENCIAL_PRODUTO";

// Gross weight per product of an order. Mode 'B' takes the gross quantity as it is; other modes
// add tare to the net weight, except for class 'CCO', which adds none. For example, net 100,
// individual packaging 0.02 for 10 units, package 0.5, production tare 0.3 and 5 to invoice give
// 100 + (0.2 + 0.5 + 0.3) * 5 = 105.
const char *const kPesoEmbarcado =
    "SELECT /*PRG#18160*/ IP.SEQUENCIAL_PRODUTO,\n"
    "       SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN NVL(IP.QUANTIDADE_PESO_BRUTO, 0)\n"
    "                ELSE NVL(IP.QUANTIDADE_PESO, 0) + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0\n"
    "                     ELSE (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(EMB.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))\n"
    "                          * NVL(IP.QUANTIDADE_FATURAR, 0) END END) PESO_BRUTO\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN NOVRA_VEN.EMBALAGEM EMB ON EMB.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
    " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO\n"
    " GROUP BY IP.SEQUENCIAL_PRODUTO";

// What an order knows about one product beyond the invoice line. Null dates mean that no
// allocation supplied them, and the item then goes without them. While resumoPedido runs, a gross
// weight of 0 marks a product still waiting for the weight it ships with.
struct ResumoProduto {
    QVariant fabricadoEm, validoAte;
    double pesoBruto = 0;
};

// Merges two queries by product number. Allocations are read first into the result and the shipped
// weights only fill the gaps, so a product without allocations still gets an entry, with null
// dates and the shipped weight. The key is the whole-number form of SEQUENCIAL_PRODUTO, which
// itensDaNota must build in the same way to find it.
std::map<qint64, ResumoProduto> resumoPedido(const QVariant &pedido)
{
    std::map<qint64, ResumoProduto> r;
    auto embarcado = NovaConsulta(QString::fromLatin1(kPesoEmbarcado));
    embarcado->ParamByName(QStringLiteral("PEDIDO"))->SetValue(pedido);
    embarcado->Open();
    std::map<qint64, double> pesoEmbarcado;
    for (; !embarcado->Eof(); embarcado->Next())
        pesoEmbarcado[qint64(embarcado->Fields(0)->AsFloat())] = embarcado->Fields(1)->AsFloat();
    auto lotes = NovaConsulta(QString::fromLatin1(kResumoLotes));
    lotes->ParamByName(QStringLiteral("PEDIDO"))->SetValue(pedido);
    lotes->Open();
    for (; !lotes->Eof(); lotes->Next()) {
        ResumoProduto &p = r[qint64(lotes->Fields(0)->AsFloat())];
        p.fabricadoEm = data(lotes->FieldByName(QStringLiteral("FABRICADO_EM")));
        p.validoAte = data(lotes->FieldByName(QStringLiteral("VALIDO_ATE")));
        const double alocado = lotes->FieldByName(QStringLiteral("PESO_ALOCADO"))->AsFloat();
        TField *tara = lotes->FieldByName(QStringLiteral("TARA_TOTAL"));
        // No allocated weight leaves 0, which lets the loop below step in. Otherwise the tare is
        // added to it, with the boxes' own total preferred to the calculated one: allocated 50 and
        // calculated tare 3 give 53, but a box total of 4 gives 54. SUM ignores nulls, so
        // TARA_TOTAL is null only when none of the product's boxes has a tare.
        p.pesoBruto = alocado == 0 ? 0
                                   : (tara->IsNull() ? lotes->FieldByName(QStringLiteral("TARA_CALCULADA"))->AsFloat() : tara->AsFloat()) + alocado;
    }
    // Without allocated weight: the gross weight the items ship with.
    for (const auto &e : pesoEmbarcado)
        if (r[e.first].pesoBruto == 0)
            r[e.first].pesoBruto = e.second;
    return r;
}

// Reads the invoice's lines and completes each with the dates and gross weight that its order
// holds for the product. The order must be the one the invoice was issued for, since the two are
// matched by product alone. An invoice without lines gives an empty list.
QList<Item *> itensDaNota(const QVariant &nota, const QVariant &pedido)
{
    const std::map<qint64, ResumoProduto> resumo = resumoPedido(pedido);
    auto q = NovaConsulta(QString::fromLatin1(kItens));
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    q->Open();
    QList<Item *> itens;
    int sequencia = 0;
    // Read once, before the loop, so that the remaining days of every item are counted from the
    // same moment, on the server's clock.
    const QDateTime agora = DataHoraServidor();
    for (; !q->Eof(); q->Next()) {
        auto *i = new Item;
        itens << i;
        // A one-byte member: the numbering goes round after 255.
        i->setSequencia(quint8(++sequencia));
        i->setCodigo(q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString());
        i->setDescricao(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        i->setUnidade(q->FieldByName(QStringLiteral("UNIDADE"))->AsString());
        i->setQuantidade(decimal(q->FieldByName(QStringLiteral("QUANTIDADE"))->Value()));
        i->setValorUnitario(decimal(q->FieldByName(QStringLiteral("VALOR_UNITARIO"))->Value()));
        i->setPesoUnitario(decimal(q->FieldByName(QStringLiteral("PESO"))->Value()));
        i->setPesoTotalLiquido(decimal(q->FieldByName(QStringLiteral("PESO"))->Value()));
        const auto r = resumo.find(qint64(q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat()));
        // A product that is on the invoice but not in the order's summary goes with a gross weight
        // of 0 and, by the tests below, without dates.
        i->setPesoTotalBruto(decimal(r == resumo.end() ? 0.0 : r->second.pesoBruto));
        i->setPesoLiquidoUnitario(decimal(0));
        i->setCubagemUnitaria(decimal(0));
        i->setLote(QStringLiteral(" "));
        // An unknown date is left unset instead of being filled with a default; the text copy then
        // shows an empty element for it.
        if (r != resumo.end() && !r->second.fabricadoEm.isNull())
            i->setFabricadoEm(dataHora(r->second.fabricadoEm.toDateTime()));
        if (r != resumo.end() && !r->second.validoAte.isNull()) {
            const QDateTime validade = r->second.validoAte.toDateTime();
            i->setValidoAte(dataHora(validade));
            // Milliseconds divided by those of one day, cut towards zero: 36 hours ahead gives 1,
            // 12 hours ago gives 0 and 36 hours ago gives -1.
            i->setDiasValidade(int(double(agora.msecsTo(validade)) / 86400000.0));
        }
    }
    return itens;
}

// Builds the whole tree from the top down: header, then a delivery per stop, its invoices, and
// their items. Totals and latest dates travel the other way, gathered in the inner loops and set
// on the parent once its children are complete. The caller owns the trip, and must keep it alive
// through both the copy and the service call.
std::unique_ptr<Viagem> montaViagem(double romaneio)
{
    auto viagem = std::make_unique<Viagem>();
    // The inner joins make company, postal code, city, sales region and parameters compulsory: if
    // one is absent no row comes back. Driver, the driver's contact and weighing are optional;
    // without a weighing the weight is 0.
    auto cab = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#18160*/ R.SEQUENCIAL_ROMANEIO, E.CGC, CI.CODIGO_MUNICIPIO_IBGE, R.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_REGIAO_VENDA,\n"
        "       RV.NOME DESTINO, P.TEMPERATURA_MINIMA, P.TEMPERATURA_MAXIMA, F.NOME MOTORISTA, EN.FONE FONE_MOTORISTA, R.PLACA_VEICULO,\n"
        "       P.TIPO_MONITORAMENTO, NVL(PE.PESO_BRUTO, 0) PESO\n"
        "  FROM NOVRA_VEN.ROMANEIO R\n"
        "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  JOIN NOVRA_FIN.CEP CE ON CE.CEP = E.CEP\n"
        "  JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        "  JOIN NOVRA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
        "  JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    cab->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    cab->Open();
    // Without a header row the trip goes with nothing set.
    if (cab->IsEmpty())
        return viagem;
    // Reads a column of the one header row by name; it depends on the query being open and
    // standing on that row, as it does from here on.
    auto campo = [&](const char *n) { return cab->FieldByName(QString::fromLatin1(n))->Value(); };
    Viagem *v = viagem.get();
    v->setIdentificador(numero(campo("SEQUENCIAL_ROMANEIO")));
    v->setIdCliente(0);
    v->setIdEmbarcador(0);
    v->setIdUnidade(0);
    v->setIdCooperativa(0);
    v->setCNPJUnidade(texto(campo("CGC")));
    v->setIdTransportadora(campo("SEQUENCIAL_TRANSPORTADORA").toInt());
    // Tested for empty first because numero would turn a missing city code into "0".
    v->setCodigoOrigem(texto(campo("CODIGO_MUNICIPIO_IBGE")).isEmpty() ? QString() : numero(campo("CODIGO_MUNICIPIO_IBGE")));
    v->setOrigem(QStringLiteral(" "));
    v->setProduto(QStringLiteral(" "));
    v->setObservacoes(QStringLiteral(" "));
    // Origin and destination are coded differently: the origin is the IBGE code of the company's
    // city, the destination the number and name of the load list's sales region.
    v->setCodigoDestino(numero(campo("SEQUENCIAL_REGIAO_VENDA")));
    v->setDestino(texto(campo("DESTINO")));
    // The limits come from the company's parameters, not from the load list. A null limit becomes
    // 0 through toInt.
    v->setTemperaturaMinima(campo("TEMPERATURA_MINIMA").toInt());
    v->setTemperaturaMaxima(campo("TEMPERATURA_MAXIMA").toInt());
    v->setMotorista(texto(campo("MOTORISTA")));
    v->setFoneMotorista(texto(campo("FONE_MOTORISTA")));
    v->setPlaca(texto(campo("PLACA_VEICULO")));
    v->setTipo(texto(campo("TIPO_MONITORAMENTO")));
    v->setPeso(decimal(campo("PESO")));
    v->setCubagem(decimal(0));
    v->setViagemPrioritaria(0);

    // An aggregate without GROUP BY returns one row even when no invoice matches, so Fields(0) can
    // be read without testing for an empty result; the date is then null.
    auto est = NovaConsulta(sqlEstimativa());
    est->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    est->Open();
    const QVariant estimativaViagem = data(est->Fields(0));

    auto entregas = NovaConsulta(sqlEntregas());
    entregas->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    entregas->Open();
    QList<Entrega *> lista;
    double valorViagem = 0;
    QVariant inicio, fim;
    for (; !entregas->Eof(); entregas->Next()) {
        auto ec = [&](const char *n) { return entregas->FieldByName(QString::fromLatin1(n))->Value(); };
        auto *e = new Entrega;
        lista << e;
        e->setSequencia(qint16(ec("SEQUENCIA").toInt()));
        e->setCodigo(texto(ec("CODIGO")));
        e->setReferencia(texto(ec("REFERENCIA")));
        e->setLatitude(decimal(ec("LATITUDE")));
        e->setLongitude(decimal(ec("LONGITUDE")));
        // Start and end get the same moment, the latest date of the whole trip and not of this
        // stop. The stop's own latest date goes to its invoices further down.
        if (!estimativaViagem.isNull()) {
            e->setEstimativaInicio(dataHora(estimativaViagem.toDateTime()));
            e->setEstimativaFim(dataHora(estimativaViagem.toDateTime()));
        }
        e->setCubagem(decimal(0));
        e->setEndereco(texto(ec("ENDERECO")));
        e->setBairro(texto(ec("BAIRRO")));
        e->setCidade(texto(ec("CIDADE")));

        // Must follow the grouping in sqlEntregas: a row with a delivery place stands for that
        // place, whatever client code MAX picked, and a row without one stands for its client. The
        // flag picks both the SQL text and the parameter bound below.
        const bool local = !ec("SEQUENCIAL_LOCAL_ENTREGA").isNull();
        auto notas = NovaConsulta(sqlNotas(local));
        notas->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        if (local)
            notas->ParamByName(QStringLiteral("LOCAL"))->SetValue(ec("SEQUENCIAL_LOCAL_ENTREGA"));
        else
            notas->ParamByName(QStringLiteral("CLIENTE"))->SetValue(ec("CODIGO_CLIENTE"));
        notas->Open();
        QList<NotaFiscal *> nfs;
        double peso = 0, valor = 0;
        QVariant estimativaEntrega;
        for (; !notas->Eof(); notas->Next()) {
            auto nc = [&](const char *n) { return notas->FieldByName(QString::fromLatin1(n))->Value(); };
            auto *nf = new NotaFiscal;
            nfs << nf;
            // The loading order of the invoice's own order. The stop carries the highest one, so
            // with orders 2 and 5 the invoices show 2 and 5 while the delivery shows 5.
            nf->setSequencia(qint16(nc("ORDEM_CARREGAMENTO").toInt()));
            nf->setNumero(numero(nc("NOTA_SAIDA")));
            nf->setSerie(nc("SERIE").toInt());
            nf->setTipoOperacao(QStringLiteral("E"));
            nf->setReferencia(texto(nc("RAZAO_SOCIAL")));
            nf->setPeso(decimal(nc("PESO_BRUTO")));
            nf->setPesoLiquido(decimal(nc("PESO_LIQUIDO")));
            nf->setCubagem(decimal(0));
            nf->setValor(decimal(nc("VALOR_TOTAL")));
            nf->setObservacoes(texto(nc("OBSERVACOES_CORPO")) + QLatin1Char(' ') + texto(nc("OBSERVACOES_ADICIONAIS")));
            // A missing representative must give an empty code; numero alone would send "0".
            nf->setCodigoVendedor(nc("CODIGO_REPRESENTANTE").isNull() ? QString() : numero(nc("CODIGO_REPRESENTANTE")));
            nf->setNomeVendedor(texto(nc("NOME_VENDEDOR")));
            nf->setFoneVendedor(texto(nc("FONE_VENDEDOR")));
            nf->setEmailVendedor(texto(nc("EMAIL_VENDEDOR")));
            // The queries bring no promoter, supervisor or manager, so those members get a single
            // space. Unlike an empty text, it is written out by escreveMembros.
            const QString branco = QStringLiteral(" ");
            nf->setCodigoPromotor(branco);
            nf->setCodigoSupervisor(branco);
            nf->setCodigoGerente(branco);
            nf->setNomePromotor(branco);
            nf->setFonePromotor(branco);
            nf->setEmailPromotor(branco);
            nf->setNomeSupervisor(branco);
            nf->setFoneSupervisor(branco);
            nf->setEmailSupervisor(branco);
            nf->setNomeGerente(branco);
            nf->setFoneGerente(branco);
            nf->setEmailGerente(branco);
            nf->setDivisaoEmpresarial(1);
            // Opens its queries anew for every invoice, so the order's summary is read again for
            // each invoice of the same order. The order number goes along because the lots hang on
            // the order and not on the invoice.
            nf->setItens(itensDaNota(nc("SEQUENCIAL_NOTA_SAIDA"), nc("SEQUENCIAL_PEDIDO")));
            peso += nc("PESO_BRUTO").toDouble();
            valor += nc("VALOR_TOTAL").toDouble();
            const QVariant est2 = data(notas->FieldByName(QStringLiteral("ESTIMATIVA")));
            // Keeps the latest date and skips nulls: invoices dated the 3rd, none and the 5th
            // leave the 5th.
            if (!est2.isNull() && (estimativaEntrega.isNull() || est2.toDateTime() > estimativaEntrega.toDateTime()))
                estimativaEntrega = est2;
        }
        // A second pass is needed because the latest date is known only after the last invoice has
        // been read. All invoices of the stop then get that date as both start and end; if none
        // had a date, they stay without.
        for (NotaFiscal *nf : nfs) {
            if (estimativaEntrega.isNull())
                continue;
            nf->setEstimativaInicio(dataHora(estimativaEntrega.toDateTime()));
            nf->setEstimativaFim(dataHora(estimativaEntrega.toDateTime()));
        }
        e->setNotasFiscais(nfs);
        e->setPeso(soma(peso));
        e->setValor(soma(valor));
        // Adds the unrounded value, so the trip's total is rounded once. Two stops of 10.04 are
        // each written as 10.0, while the trip shows 20.1, from 20.08.
        valorViagem += valor;
        if (!estimativaViagem.isNull()) {
            // Each stop offers the same trip-wide date, so the first one sets both ends and later
            // stops change nothing. What this adds is a condition: the trip gets its estimates
            // only if it has at least one delivery.
            if (inicio.isNull() || estimativaViagem.toDateTime() < inicio.toDateTime())
                inicio = estimativaViagem;
            if (fim.isNull() || estimativaViagem.toDateTime() > fim.toDateTime())
                fim = estimativaViagem;
        }
    }
    // The list is handed over only now, when each delivery is complete. A load list without issued
    // invoices gives an empty list and a value of 0.0.
    v->setEntregas(lista);
    v->setValor(soma(valorViagem));
    if (!inicio.isNull())
        v->setEstimativaInicio(dataHora(inicio.toDateTime()));
    if (!fim.isNull())
        v->setEstimativaFim(dataHora(fim.toDateTime()));
    return viagem;
}

// ---- XML copies -------------------------------------------------------------------------------

const QString kSoapCopia = QStringLiteral("schemas.xmlsoap.org/soap/envelope/");

// The text of one plain member for the copy. Lists and nested objects must not come here, since
// escreveMembros handles them itself. A decimal or date that was never set gives an empty text.
// The cast to quint8 keeps bytes unsigned, so 200 is written as 200 and not as -56.
QString valorCopia(const soap::TRemotable &o, int i)
{
    const soap::TMemberInfo &m = o.TypeInfo()->Members[i];
    switch (m.Kind) {
    case soap::TXSKind::String:
        return o.SlotString(i);
    case soap::TXSKind::Boolean:
        return o.SlotBool(i) ? QStringLiteral("True") : QStringLiteral("False");
    case soap::TXSKind::Decimal: {
        const auto *d = static_cast<const soap::TXSDecimal *>(o.SlotObject(i));
        return d ? d->NativeToXS() : QString();
    }
    case soap::TXSKind::DateTime: {
        const auto *d = static_cast<const soap::TXSDateTime *>(o.SlotObject(i));
        return d ? d->AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }
    case soap::TXSKind::Byte:
        return QString::number(quint8(o.SlotInt(i)));
    default:
        return QString::number(o.SlotInt(i));
    }
}

// Walks the members in the order of the type's own table and calls itself for nested objects. List
// entries are each wrapped in an element named after their class, while a single object writes its
// members directly inside the member's element. An element is written even when it has no value,
// so the copy shows which members were left empty.
void escreveMembros(QXmlStreamWriter &w, const soap::TRemotable &o)
{
    const soap::TTypeInfo *t = o.TypeInfo();
    for (int i = 0; i < t->MemberCount; ++i) {
        const soap::TMemberInfo &m = t->Members[i];
        w.writeStartElement(QString::fromUtf8(m.Name));
        if (m.Kind == soap::TXSKind::List) {
            for (const soap::TRemotable *item : o.SlotObjects(i)) {
                w.writeStartElement(QString::fromUtf8(item->TypeInfo()->ClassName));
                escreveMembros(w, *item);
                w.writeEndElement();
            }
        } else if (m.Kind == soap::TXSKind::Object) {
            if (const soap::TRemotable *item = o.SlotObject(i))
                escreveMembros(w, *item);
        } else {
            const QString v = valorCopia(o, i);
            if (!v.isEmpty())
                w.writeCharacters(v);
        }
        w.writeEndElement();
    }
}

// The module's own copy of an exchange: the envelope, the operation in the address's namespace,
// the login with an empty password (never the real one) before the trip, or the answer.
QString copiaXml(TServico servico, const QString &url, bool resposta, const QString &login, const soap::TRemotable *objeto)
{
    // The writer works on a byte array, which QXmlStreamWriter fills as UTF-8. The XML declaration
    // is not written through it but put in front of the finished text in the return statement.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("soap:Envelope"));
    w.writeAttribute(QStringLiteral("xmlns:soap"), kSoapCopia);
    w.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("w3.org/2001/XMLSchema"));
    w.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("w3.org/2001/XMLSchema-instance"));
    w.writeStartElement(QStringLiteral("soap:Body"));
    const QString operacao = nomeServico(servico) + (resposta ? QStringLiteral("Response") : QString());
    w.writeStartElement(operacao);
    // The default namespace here is the configured address, not the namespace registered for the
    // service, so the copy's text differs with the company's parameters.
    w.writeAttribute(QStringLiteral("xmlns"), url);
    if (resposta) {
        // An answer has the operation name twice, one element inside the other:
        // ImportarViagemResponse holds ImportarViagemResponse, which holds the members. The login
        // argument is not used in this branch.
        w.writeStartElement(operacao);
        if (objeto)
            escreveMembros(w, *objeto);
        w.writeEndElement();
    } else {
        w.writeStartElement(QStringLiteral("Login"));
        // The empty xmlns takes Login out of the default namespace set on the operation; Senha
        // below gets the same. The trip's element has none, so it stays in the operation's
        // namespace.
        w.writeAttribute(QStringLiteral("xmlns"), QString());
        w.writeCharacters(login);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Senha"));
        w.writeAttribute(QStringLiteral("xmlns"), QString());
        w.writeEndElement();
        if (objeto) {
            w.writeStartElement(QString::fromUtf8(objeto->TypeInfo()->ClassName));
            escreveMembros(w, *objeto);
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + QString::fromUtf8(out);
}

std::shared_ptr<SiviraFullWebServiceSoap> servico(const QString &url) { return GetSiviraFullWebServiceSoap(false, url); }

}  // namespace

// The results are read together. Protocol -1 with no message means the integration is off for the
// company; -1 with a message means a missing parameter or a failed call. Otherwise the protocol is
// the service's number, and 1 or more means the trip was accepted.
void EnviaViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Protocolo, double Empresa, double Romaneio, bool GravaRetorno,
                              QString &Mensagem)
{
    Mensagem.clear();
    XmlEnvio.clear();
    XmlRetorno.clear();
    Protocolo = -1;
    // Stands outside the try block on purpose of order: a database error while reading the
    // parameters goes up to the caller as an exception, whereas errors from building or sending
    // the trip come back in Mensagem.
    const Parametros p = leParametros(Empresa);
    if (!p.ativo)
        return;
    Mensagem = faltaParametro(p);
    if (!Mensagem.isEmpty())
        return;
    // Numbers go out with a point by the SOAP layer's own formatting; the process's decimal
    // separator is left as it is.
    try {
        auto rio = servico(p.url);
        std::unique_ptr<Viagem> viagem = montaViagem(Romaneio);
        // Made before the call, so the caller still has the text of what was to be sent when the
        // service fails or does not answer.
        XmlEnvio = copiaXml(TServico::ImportarViagem, p.url, false, p.usuario, viagem.get());
        std::unique_ptr<Retorno2> r = rio->ImportarViagem(p.usuario, p.senha, viagem.get());
        if (!r)
            throw Exception(QStringLiteral("O serviço não devolveu o retorno de ImportarViagem."));
        XmlRetorno = copiaXml(TServico::ImportarViagem, p.url, true, QString(), r.get());
        Protocolo = r->Id();
        // Joins number and text, so protocol 152 with the answer "ok" gives "152 - ok". A refusal
        // has the same form, which is why callers should judge by Protocolo and not by the text.
        Mensagem = QString::number(Protocolo) + QStringLiteral(" - ") + r->Mensagem();
        if (GravaRetorno) {
            // Protocol 152 takes the first statement: status 'A' with date, user and protocol.
            // Protocol 0 takes the second: status 'P' with those three columns cleared, so no
            // trace of an earlier accepted sending remains in them. Both keep the two XML texts,
            // so a refusal can be examined later.
            auto u = NovaConsulta(Protocolo >= 1
                                      ? QStringLiteral("UPDATE /*PRG#18160*/ NOVRA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :XML_ENVIO,\n"
                                                       "       XML_RETORNO_MONITORAMENTO = :XML_RETORNO, STATUS_MONITORAMENTO = 'A',\n"
                                                       "       DATA_ENVIO_MONITORAMENTO = :DATA, USUARIO_ENVIO_MONITORAMENTO = :USUARIO,\n"
                                                       "       PROTOCOLO_ENVIO_MONI = :PROTOCOLO\n"
                                                       " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO")
                                      : QStringLiteral("UPDATE /*PRG#18160*/ NOVRA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :XML_ENVIO,\n"
                                                       "       XML_RETORNO_MONITORAMENTO = :XML_RETORNO, STATUS_MONITORAMENTO = 'P',\n"
                                                       "       DATA_ENVIO_MONITORAMENTO = NULL, USUARIO_ENVIO_MONITORAMENTO = NULL,\n"
                                                       "       PROTOCOLO_ENVIO_MONI = NULL\n"
                                                       " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
            u->ParamByName(QStringLiteral("XML_ENVIO"))->SetAsString(XmlEnvio);
            u->ParamByName(QStringLiteral("XML_RETORNO"))->SetAsString(XmlRetorno);
            // These three parameters exist only in the statement for an accepted trip; the other
            // writes NULL directly. The condition must stay the same as the one that chose the
            // text.
            if (Protocolo >= 1) {
                u->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
                u->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
                u->ParamByName(QStringLiteral("PROTOCOLO"))->SetAsInteger(Protocolo);
            }
            u->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(Romaneio);
            // No transaction is started or committed here. The service has already answered by
            // now, so undoing this update does not undo the trip on its side.
            u->ExecSQL();
        }
    } catch (const std::exception &e) {
        // Protocolo keeps the value it had when the error came: -1 if building or sending failed,
        // the service's number if only the update did. In the second case the trip exists at the
        // service although the message reports a failure.
        Mensagem = QStringLiteral("Falha no envio do XML. Erro: ") + QString::fromUtf8(e.what());
    }
}

// IdViagem and Identificador both name the trip: Identificador is the load list's number as text,
// the form montaViagem sends. Outputs and early returns work as in EnviaViagemMonitoramento, but
// the request is not copied, so there is only the answer's XML to return.
void CancelaViagemMonitoramento(int IdViagem, const QString &Identificador, const QString &Cnpj, double Empresa, QString &XmlRetorno,
                                int &Protocolo, bool GravaRetorno, QString &Mensagem)
{
    Mensagem.clear();
    XmlRetorno.clear();
    Protocolo = -1;
    const Parametros p = leParametros(Empresa);
    if (!p.ativo)
        return;
    Mensagem = faltaParametro(p);
    if (!Mensagem.isEmpty())
        return;
    try {
        auto rio = servico(p.url);
        // The cancellation code is the company's fixed parameter, not a choice of the caller.
        // faltaParametro does not check it, so an empty code reaches the service as it is.
        std::unique_ptr<Retorno2> r = rio->CancelarViagem(p.usuario, p.senha, IdViagem, Identificador, Cnpj, p.codigoCancelamento);
        if (!r)
            throw Exception(QStringLiteral("O serviço não devolveu o retorno de CancelarViagem."));
        XmlRetorno = copiaXml(TServico::CancelarViagem, p.url, true, QString(), r.get());
        Protocolo = r->Id();
        Mensagem = QString::number(Protocolo) + QStringLiteral(" - ") + r->Mensagem();
        // A refused cancellation leaves the load list as it was.
        if (GravaRetorno && Protocolo >= 1) {
            // Only the status, the date and the user of the cancellation are written. The XML
            // texts and protocol of the sending stay in the row, and the answer's XML goes to the
            // caller alone.
            auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG#18160*/ NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'C',\n"
                                                 "       DATA_CANCELAMENTO_MONI = :DATA, USUARIO_CANCELAMENTO_MONI = :USUARIO\n"
                                                 " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
            u->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
            u->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
            // The row is found through the identifier, so it must hold the load list's number:
            // "12345" updates load list 12345. A text that is not a number converts to 0.
            u->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(Identificador.toDouble());
            u->ExecSQL();
        }
    } catch (const std::exception &e) {
        // As with a sending, a protocol of 1 or more next to this message means the service
        // accepted the cancellation and the failure came afterwards, so the load list may still
        // show its earlier status.
        Mensagem = QStringLiteral("Falha no envio do XML. Erro: ") + QString::fromUtf8(e.what());
    }
}
