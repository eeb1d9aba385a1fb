#pragma once
// The cargo insurer's endorsement service (ATMWebSvr): one CT-e's XML (or its cancellation event)
// is sent with the insurer's credentials and the reply is read into a TXMLAverbacao.
#include "net/Soap.h"

#include <QString>
#include <memory>

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario;
    QString senha;
    QString codAtm;
    QString xmlCte;
    QString xmlCteCancel;
    int retorno = -1;  // 1 web service, 0 insurer without it, -1 no insurer row
};

struct TXMLAverbacao {
    QString XML;
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trNaoPossuiSeguradora;
};

class ATMWebSvrPortType {
public:
    virtual ~ATMWebSvrPortType() = default;
    virtual QString averbaCTe20(const QString &usuario, const QString &senha, const QString &codatm, const QString &xmlCTe) = 0;
};

TXMLAverbacao AverbaSeguroCTe(bool cancelamento, double id_cte);
TEnvioAverbacao BuscaDadosEnvioAverbacao(double id_cte);
TXMLAverbacao LeRetornoAverbacao(const QString &retorno);
// Empty address: the insurer's address setting ([averbacao] endpoint) with "/index.soap"
// (or its WSDL). The transport made here belongs to the proxy.
std::shared_ptr<ATMWebSvrPortType> ServicoAverbacao(bool UseWSDL = false, const QString &Addr = QString(),
                                                    std::shared_ptr<soap::THTTPRIO> HTTPRIO = nullptr);
