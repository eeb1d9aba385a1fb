#pragma once
// The slip-configuration check: the slip of an account and charge species is homologated once;
// afterwards a slip is issued only while the 58 configuration values that shape it are still the
// approved ones. While the pair is in homologation every slip stores its key text as the approved
// key (with a history row); once homologated, the key text is compared value by value and every
// difference is written as a divergence row of this check, which refuses the slip.
// The approved key is marked with HMAC-SHA256 under the installation's secret
// ("seguranca/chave_homologacao_boleto"): a key written into the table by anyone without the
// secret, or without a mark (as a key left in the old enciphered form), is refused; a pair put back
// in homologation stores its key anew with its mark. Only version 1 of the key layout is compared.
#include "framework/C_Filter.h"
#include "print/Report.h"

#include <QStringList>
#include <QVariant>

class TDataSet;
class TQuery;

struct THomologacaoBoleto {
    bool Existe = false;  // a row was found
    double Id_homologacao_boleto = 0;
    QVariant Homologado;  // as text
    QString Chave_boleto;
    QString Assinatura_chave_boleto;
    QString Data_chave_boleto, Usuario_chave_boleto, Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0, sequencial_conta_corrente = 0;
};

// The check of the title row's slip; the parameter queries and working values are those of the
// slip fill for that title.
void ValidaHomologacaoBoleto(TDataSet *titulo, TDataSet *parametrosFinanceiro, TDataSet *parametros, const QString &observacaoBoleto,
                             const QString &postoAgencia, const QString &dadosAgenciaBoleto);
// Whether the latest check of this session found divergences.
bool ExisteDivergenciaHomologacao();
// The id under which the latest check of this session wrote its divergence rows (0: none yet).
double VerificacaoHomologacaoAtual();

QString MontaChaveHomologacao(TDataSet *titulo, TDataSet *parametrosFinanceiro, TDataSet *parametros, const QString &observacaoBoleto,
                              const QString &postoAgencia, const QString &dadosAgenciaBoleto);
// The labels of the 58 parts of the key text, in order.
const QStringList &CamposChaveHomologacao();
// The keyed mark of an approved key of the species and account (hexadecimal).
QString AssinaChaveHomologacao(double especie, double conta, const QString &versao, const QString &chave);

// The divergence report of the latest check, previewed.
class TF_Rel_DivergenciaHomologacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Rel_DivergenciaHomologacao(QWidget *owner = nullptr);

    TQuery *Q_DivergenciaHomologacaoBoleto;
    TppReport *ppR_DivergenciaHomologacao;
    TppLabel *ppLbl_TituRelatorio;
    TppLabel *ppabl_USUARIO;
    TppImage *ppLogoEmpresa;

    void Pr_ImprimeDivergenciaHomologacao();
    void ppR_DivergenciaHomologacaoBeforePrint(TCustomReport *sender);

private:
    bool m_logoCarregado = false;
};
