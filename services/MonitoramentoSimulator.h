#pragma once
// Simulator of a trip-monitoring REST provider (Trafegus, Ravex or Pathfind) on loopback. It keeps
// its own accounts, the tokens it issued and the routes it holds as released (in a file across
// restarts when given one), answers by that state and records every request; only what no state
// can produce (a status, a body, a delay) is scripted per path.
//   POST /auth/token                 Ravex: the password grant (form); Pathfind: {operationCode,
//                                    userCode, uuid}; a wrong account gets 401 and no token
//   POST /routes/{id}/revert         Pathfind: {"status":"REVERTED"} for a route released here,
//                                    409 {"status":"NOT_RELEASED"} otherwise; the route is back
//                                    to known, neither confirmed nor asked for
// Pathfind also holds the routes it knows, those whose loading was confirmed and the releases
// asked for:
//   POST /routes/loading             [{"idRoute": ..., "pois": [...]}]: 200 with the route's state
//                                    for a route it knows, 404 otherwise
//   POST /routes/{id}/release        202 {"status":"PENDING"} once the loading was confirmed, 409
//                                    before; 404 for a route it does not know
//   GET  /routes/{id}/release        {"status":"PROCESSING"} until the query set by
//                                    consultasAteConcluir (the first by default), then
//                                    {"status":"DONE"} and the route released; 409 when no release
//                                    was asked for
// Every other request needs the provider's credentials (basic for Trafegus, a token it issued for
// the others): 401 without them, 404 for a path it does not serve. Trafegus also wants its
// application's header (X-App-Trafegus, 403 otherwise) and holds vehicles by plate, drivers and
// assistants by CPF, carriers by document and the trips inserted:
//   GET  /veiculo/{placa} /motorista/{cpf} /ajudante/{cpf} /transportador/{documento}
//                                    {"codigo": ...}, or 404 with an "error" array
//   POST /veiculo /motorista /ajudante /transportador   {"veiculo":[{...}]} and the like: the new
//                                    code ("codigo_veiculo", "codigo_motorista",
//                                    "codigo_embarcador", "codigo_transportador"); 400 with an
//                                    "error" array for what it holds already
//   PUT  /veiculo/{placa} /motorista/{codigo} /ajudante/{cpf}   200 with the record's code
//   POST /viagem                     {"viagem":[...]}: {"cod_viagem": ...}; 400 with an "error"
//                                    array for a trip inserted before, or one naming a vehicle or
//                                    driver it does not hold
//   PUT  /viagem/{codigo}/status     {"status_viagem":{"id_novo_status":1|2}}: 201 from inserted to
//                                    effective (1), from inserted or effective to cancelled (2);
//                                    409 otherwise, 404 for a trip it does not hold
// Ravex holds the billed trips by "identificador", each with its deliveries, their invoices and
// the invoices' items; every answer is {"success": true|false, "data": id or record, "message"}:
//   GET  /viagens-faturadas/identificador/{identificador}   the trip it holds, 404 otherwise
//   POST /viagens-faturadas          a new trip's id; 400 for an identificador it holds already
//   GET  /viagens-faturadas/{id}/entregas/ponto-referencia/{ponto}   the delivery of that
//                                    reference point, 404 otherwise (or for a trip it lacks)
//   POST /viagens-faturadas/{id}/entregas   a new delivery's id; 404 for a trip it does not hold,
//                                    400 for a "sequencia" the trip holds already
//   POST .../entregas/{entrega}/notas-fiscais   a new invoice's id; 404 for a trip or delivery it
//                                    does not hold, 400 for a "numero"/"serie" the trip holds
//   POST .../notas-fiscais/{nota}/itens   a new item's id; 404 for an invoice it does not hold
//                                    under that delivery, 400 for a "sequencia" it holds
//   PUT  /viagens-faturadas/{id}/cancelar   {"motivoId": n}: the trip cancelled (its identificador
//                                    free again); 200 with "success" false for a trip it does not
//                                    hold or cancelled before
// Ravex also holds the reference data and the fleet the routing screen sends, each record with
// the id it gave it:
//   POST /grupos-referencia /pontos-referencia /produtos /pedidos   the new id; 400 for a "nome"
//                                    (groups), "codigo" (points, products) or "numero" (orders) it
//                                    holds already, or none given
//   PUT  /pontos-referencia/{id}     the point replaced, {"id": id} as its data; 404 for one it
//                                    does not hold
//   POST /pedidos/{id}/itens         the new item's id; 404 for an order it does not hold
//   POST /tipos-veiculo              the new type's id
//   GET  /transportadoras/documento/{cnpj ou cpf}   {"id": ...} of the carrier it holds under
//                                    those digits, 404 otherwise (carriers are registered on its
//                                    side: transportadoraRavex)
//   POST /veiculos                   the new vehicle's id; 400 for a "tipoVeiculoId" or
//                                    "transportadoraId" it does not hold, or a "placa" it holds
//   PUT  /veiculos/{id}              the vehicle replaced; 404 for one it does not hold, 400 for a
//                                    type it does not hold
// Ravex plans routes for a vehicle and orders it holds (planejaRota), each on a day and time:
//   GET  /rotas?pDataInicial=...&pDataFinal=...   the routes planned from the first instant up to
//                                    the second (yyyy-mm-ddThh:nn:ss.zzzZ), not cancelled, each
//                                    {"id", "distanciaAjustadaemMetros", "dataPlanejamento",
//                                    "veiculo": {"id", "Placa"}}; 400 for a window it cannot read
//   GET  /rotas/{id}/itens           its orders, each {"id", "pedido": {"id", "numero",
//                                    "ordemCarregamento"}}; 404 for a route it did not plan
//   PUT  /rotas/{id}/cancelar        the route cancelled; 200 with "success" false for a route it
//                                    did not plan or cancelled before
//   PUT  /rotas/{id}/pedidos/cancelar   the route's orders cancelled; 200 with "success" false
//                                    for a route it did not plan or whose orders it cancelled before
#include "LocalServer.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

class MonitoramentoSimulator {
public:
    enum class Provedor { Trafegus, Ravex, Pathfind };
    struct Received {
        QString method;
        QString path;
        QByteArray target;  // path and query as sent
        QByteArray body;
        QByteArray contentType;
        QByteArray accept;
        QByteArray authorization;
        QByteArray aplicacao;  // X-App-Trafegus
        QJsonObject json() const;
    };

    explicit MonitoramentoSimulator(Provedor provedor, bool tls = false);

    // The account it accepts (Pathfind: domain, user and uuid; Ravex and Trafegus: user and password).
    void conta(const QString &dominio, const QString &usuario, const QString &senha);
    // The state kept across restarts: the file read now, and written after every change.
    void setArquivo(const QString &arquivo);
    void liberaRota(const QString &rota);
    bool rotaLiberada(const QString &rota) const;
    // Pathfind: a route it knows, and the query of a release that answers "DONE" (1 the first).
    void conheceRota(const QString &rota);
    void consultasAteConcluir(int n);
    bool rotaConfirmada(const QString &rota) const;
    bool liberacaoPedida(const QString &rota) const;
    // Trafegus: the application identifier it expects, and records it holds already (an empty
    // code forgets one).
    void aplicacao(const QString &identificador);
    enum class Cadastro { Veiculo, Motorista, Ajudante, Transportador };
    void cadastra(Cadastro tipo, const QString &chave, const QString &codigo);
    QString codigo(Cadastro tipo, const QString &chave) const;  // empty when unknown
    struct Viagem {
        QString codigo;
        int status = 0;  // 0 inserted, 1 effective, 2 cancelled
        QJsonObject documento;
    };
    // The trip inserted under a load list's external code (an empty code when none).
    Viagem viagem(const QString &externo) const;
    // Ravex: a billed trip with what it holds under it (ids 0 when unknown).
    struct ItemRavex {
        int id = 0;
        QJsonObject corpo;
    };
    struct NotaRavex {
        int id = 0;
        QJsonObject corpo;
        std::vector<ItemRavex> itens;
    };
    struct EntregaRavex {
        int id = 0;
        QJsonObject corpo;
        std::vector<NotaRavex> notas;
    };
    struct ViagemRavex {
        int id = 0;
        bool cancelada = false;
        int motivo = 0;
        QJsonObject corpo;
        std::vector<EntregaRavex> entregas;
    };
    // The trip it holds under an identificador, not cancelled; the last cancelled one when asked.
    ViagemRavex viagemFaturada(const QString &identificador, bool cancelada = false) const;
    // Ravex's records of a kind ("grupos-referencia", "pontos-referencia", "produtos", "pedidos",
    // "itens", "tipos-veiculo", "transportadoras", "veiculos"), in the order received; an item's
    // body carries its order's id as "pedidoId".
    struct RegistroRavex {
        int id = 0;
        QJsonObject corpo;
    };
    std::vector<RegistroRavex> cadastroRavex(const QString &tipo) const;
    // A carrier registered on Ravex's side under a CNPJ or CPF (by its digits): its id.
    int transportadoraRavex(const QString &documento);
    // A record of a kind it holds, as if it had been sent: its id.
    int registraRavex(const QString &tipo, const QJsonObject &corpo);
    // A route Ravex planned for a vehicle it holds (its id) at an instant, over orders it holds
    // (their ids, each with its loading order: a number or null); 0 when it holds the vehicle or an
    // order not. Its state: "cancelada", "pedidosCancelados".
    struct ParadaRavex {
        int pedidoId = 0;
        QJsonValue ordemCarregamento;
    };
    int planejaRota(int veiculoId, const std::vector<ParadaRavex> &paradas, double metros, const QDateTime &quando);
    QJsonObject rotaRavex(int id) const;
    // The next answer to a path (its start), whatever the state says; queued answers go in order.
    void roteiro(const QString &caminho, int status, const QByteArray &body, int delayMs = 0);

    std::vector<Received> received() const;
    QString url() const { return m_server->baseUrl(); }
    int port() const { return m_server->port(); }

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    LocalServer::Response token(const LocalServer::Request &request);
    LocalServer::Response trafegus(const LocalServer::Request &request);
    LocalServer::Response pathfind(const LocalServer::Request &request);
    LocalServer::Response ravex(const LocalServer::Request &request);
    LocalServer::Response ravexCadastro(const LocalServer::Request &request);
    LocalServer::Response ravexRotas(const LocalServer::Request &request);
    bool autorizado(const LocalServer::Request &request) const;
    void grava() const;
    void le();

    Provedor m_provedor;
    mutable std::mutex m_mutex;
    QString m_dominio, m_usuario, m_senha;
    QString m_arquivo;
    QSet<QString> m_rotasLiberadas;
    QSet<QString> m_rotasConhecidas, m_rotasConfirmadas;
    std::map<QString, int> m_liberacoes;  // route -> queries answered since the release was asked for
    int m_consultasAteConcluir = 1;
    QSet<QString> m_tokens;
    QString m_aplicacao;
    std::map<int, std::map<QString, QString>> m_cadastros;  // by kind: key -> code
    std::map<QString, Viagem> m_viagens;                    // by external code
    std::vector<ViagemRavex> m_viagensRavex;                // in the order received
    std::map<QString, std::vector<RegistroRavex>> m_cadastrosRavex;  // by kind, in the order received
    std::vector<QJsonObject> m_rotasRavex;                           // in the order planned
    int m_proximoCodigo = 1000;
    std::vector<std::pair<QString, LocalServer::Response>> m_roteiro;
    std::vector<Received> m_received;
    std::unique_ptr<LocalServer> m_server;
};
