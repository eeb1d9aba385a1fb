#pragma once
// The plain-HTTP ports of the older trip-monitoring service (GET and POST): declared and
// registered with the SOAP run time when the module is loaded, in the service's namespace with
// "utf-8" and no SOAPAction; nothing in the module calls them and no factory binds them. Every
// parameter is a text; the results are the service's element classes.
#include "transport/monitoring/SiviraFullWebServiceSoap.h"

namespace monitoramento {

// The operations both ports have, in the service's order.
class SiviraFullWebServiceHttp {
public:
    virtual ~SiviraFullWebServiceHttp() = default;
    virtual std::unique_ptr<sgrCancelaProgramacaoResult> sgrCancelaProgramacao(const QString &Login, const QString &Senha, const QString &CNPJUnidade,
                                                                               const QString &IdUnidade, const QString &cdProgramacao,
                                                                               const QString &cdMotivoCancelaProg, const QString &dsDetalhamentoCancela,
                                                                               const QString &dsEmail) = 0;
    virtual std::unique_ptr<sgrRetornaReservasClienteResult> sgrRetornaReservasCliente(const QString &Login, const QString &Senha,
                                                                                       const QString &CNPJUnidade, const QString &IdUnidade,
                                                                                       const QString &dtInicial, const QString &dtFinal) = 0;
    virtual std::unique_ptr<Retorno> Autenticar(const QString &Login, const QString &Senha) = 0;
    virtual void GravarLog(const QString &Login, const QString &Senha, const QString &Texto, const QString &Arquivo) = 0;
    virtual ArrayOfRetornoDevolucao RetornarViagemDevolucao(const QString &Login, const QString &Senha, const QString &CNPJEmissor,
                                                            const QString &viagemFechadas, const QString &viagensCanceladas,
                                                            const QString &periodoHoras) = 0;
    virtual std::unique_ptr<Retorno> CancelarViagem(const QString &Login, const QString &Senha, const QString &IdViagem, const QString &Identificador,
                                                    const QString &Cnpj, const QString &Anomalia) = 0;
    virtual ArrayOfAnomalia RetornarAnomalias(const QString &Login, const QString &Senha, const QString &CNPJEmissor, const QString &viagemFechadas,
                                              const QString &viagensCanceladas, const QString &periodoHoras) = 0;
    virtual ArrayOfNotaEntregue RetornarNFsEntregues(const QString &Login, const QString &Senha, const QString &CNPJEmissor,
                                                     const QString &viagemFechadas, const QString &periodoHoras) = 0;
    virtual std::unique_ptr<StatusVeiculo> RetornarStatusVeiculo(const QString &Login, const QString &Senha, const QString &Placa) = 0;
    virtual std::unique_ptr<StatusVeiculo> ConsultarPlacaDisponivel(const QString &Login, const QString &Senha, const QString &Placa) = 0;
    virtual std::unique_ptr<Retorno> CancelarViagemPlanejada(const QString &Login, const QString &Senha, const QString &IdViagem,
                                                             const QString &Identificador, const QString &Anomalia) = 0;
};

class SiviraFullWebServiceHttpGet : public SiviraFullWebServiceHttp {};
class SiviraFullWebServiceHttpPost : public SiviraFullWebServiceHttp {};

// The two ports' names in the registry.
extern const char *const kSiviraFullHttpGet;
extern const char *const kSiviraFullHttpPost;

}  // namespace monitoramento
