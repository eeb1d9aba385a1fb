#include "Classes/GBBoleto/U_Titulo_Receber_Novo.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "db/Query.h"
#include "module/U_NOVRA_Fiscal.h"

#include <QScopeGuard>

TF_Titulo_Receber_Novo_Detalhe *F_Titulo_Receber_Novo_Detalhe = nullptr;

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    Q_Titulo = CriaConsulta(this, QStringLiteral("Q_Titulo"), QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.ID_ESPECIE_COBRANCA, C.SEQUENCIAL_CONTA_CORRENTE, "
        "C.NUMERO_CONTA || '-' || C.DIGITO CONTA "
        "FROM NOVRA_FIN.TITULO_RECEBER T LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
        "LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    qryTituloReceberBoleto = CriaConsulta(this, QStringLiteral("qryTituloReceberBoleto"), QStringLiteral(
        "SELECT ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA "
        "FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC /*PRG# 4050*/"));
    qryParametrosVenda = CriaConsulta(this, QStringLiteral("qryParametrosVenda"), QStringLiteral(
        "SELECT P.DESCONTO_ABATIMENTO_BOLETO FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    F_Titulo_Receber_Novo_Detalhe = this;
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe()
{
    if (F_Titulo_Receber_Novo_Detalhe == this)
        F_Titulo_Receber_Novo_Detalhe = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe::AbreTitulo(double sequencialTitulo)
{
    SequencialTitulo = sequencialTitulo;
    for (TQuery *q : {Q_Titulo, qryTituloReceberBoleto, qryParametrosVenda}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(sequencialTitulo);
        q->Open();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(QObject *)
{
    if (Q_Titulo->IsEmpty())
        return;
    if (!BoletoHomologado(Q_Titulo->FieldByName(QStringLiteral("CONTA"))->AsString(), Q_Titulo->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat(),
                          Q_Titulo->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat()))
        return;
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo(CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this));
    F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo.get();
    const auto limpa = qScopeGuard([] { F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr; });
    dialogo->setSequencialTitulo(SequencialTitulo);
    dialogo->habilitaOpcaoValorDocumento(!qryParametrosVenda->IsEmpty() && qryParametrosVenda->Fields(0)->AsInteger() == 1);
    dialogo->ShowModal();
    if (dialogo->getNovoBoletoGerado()) {
        qryTituloReceberBoleto->Close();
        qryTituloReceberBoleto->Open();
    }
}
