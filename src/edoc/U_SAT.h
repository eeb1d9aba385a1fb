#pragma once
// The CF-e SAT client: a coupon of the point of sale issued, queried, cancelled and printed as
// CF-e through the SAT's document-manager endpoint (the point of sale's SAT address), which
// answers in delimited text. One TSAT lives for one operation of the workspace.
#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "net/HttpClient.h"

#include <QStringList>

// The SAT has no record of the coupon.
class TRegistroNaoEncontrado : public Exception {
public:
    using Exception::Exception;
};

// The client's data form (never shown): the HTTP client; shared by the clients alive at once.
class TF_SAT {
public:
    TF_SAT();
    net::HttpClient IdHTTP1;
    // Each accented letter (and º, ª) replaced by its plain form.
    static QString ReplaceCaracteres(const QString &valor);
    // The TX2 lines of row `linha`: every column up to the one named "FIM", null ones left out.
    static void GerarTags(QStringList &arquivo, const edoc_sql::Leitura &Q_Tags, int linha);
};

extern TF_SAT *F_SAT;

class TSAT {
public:
    TSAT(double id_cupom, TTipoConexao tipoConexao);
    explicit TSAT(double sequencialPDV);
    ~TSAT();
    TSAT(const TSAT &) = delete;
    TSAT &operator=(const TSAT &) = delete;

    TRetornoManager enviarCFESat(int vExisteCST900, TNFCe &rCFe, TDataSet *q_Parametros, TRichEdit *mmFita);
    TRetornoManager ConsultarCFeSAT();
    TRetornoManager CancelarCFESAT(const QString &Chave_Acesso, const QString &justificativa);
    void GerarTX2Sat(int vExisteCST900, TNFCe &rCFe, TDataSet *q_Parametros, TRichEdit *mmFita);
    QString ImprimirCFE(const QString &chaveAcesso);

    QString chave() const { return FChave; }
    QString descricao() const { return FDescricao; }
    QString numeroCupom() const { return FNumeroCupom; }
    QString protocolo() const { return FProtocolo; }
    QString delimitador() const { return FDelimitador; }
    QString Stat() const { return FStat; }
    QString NomeImpressora() const { return FNomeImpressora; }
    QString Serie() const { return FSerie; }

private:
    QString FPortaSat, FIpSat, FSerie;
    double FSequencialPDV = 0;
    QString FIdCupom, FDelimitador, FDescricao, FChave, FNumeroCupom, FProtocolo, FStat, FNumeroCupomConsulta, FNomeImpressora, FFormaImpressao,
        FDataEmissao, FHoraEmissao;
    QString FNomeBase;  // the connection the coupon was read on

    void soltaFormulario();
    QString endereco(const QString &caminho) const;
    net::HttpHeaders cabecalhos() const;
    QString get(const QString &caminho) const;
    QString post(const QString &caminho, const QString &texto) const;
    void GravarSituacaoCupom(const QString &situacao);
    void GravarTX2Cupom(const QString &texto);
    void ValidarExcecao(const QString &resposta) const;
    void exigeDelimitador(const QString &resposta) const;
    QString LerRetornoEnvio(const QString &resposta);
    QString LerRetornoCancelamento(const QString &resposta);
    void LerRetornoConsulta(const QString &resposta);
};
