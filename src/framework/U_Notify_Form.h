#pragma once
// "Notificação": the composer's screen. The form is the composer itself (TNotificador): the
// screen shows its senders and recipients, lets the user edit them, pick templates, addresses and
// attachments, and hands its fields to the composer's send.
#include "db/DataSource.h"
#include "db/MemoryData.h"
#include "framework/C_Global_Form5.h"
#include "framework/U_Notify.h"
#include "vcl/cxGrid.h"

class QTreeWidget;

class TF_Notify : public TF_Single_Form5, public TNotificador {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget *owner = nullptr);

    TSpeedButton *btnEnviar;
    TComboBox *cmbRemetente;  // the candidate senders only: no typed sender
    TEdit *edtAssunto;
    TSpeedButton *btnLocalizarAssunto;
    TMemo *meMensagens;
    TGroupBox *gbDestinatarios;
    TcxGrid *grdDestinatarios;
    TcxGridDBTableView *tvDestinatarios;
    TRxMemoryData *mdDestinatarios;  // SELECIONADO, CODIGO_CLIENTE, RAZAO_SOCIAL, EMAIL, ID_ENTIDADE
    TDataSource *dsDestinatarios;
    TSpeedButton *btnEmailDestinatario;
    TButton *btnSelecionarTodos;
    TButton *btnDesmarcarTodos;
    TButton *btnInverterSelecao;
    TGroupBox *pnlAnexo;
    QTreeWidget *lvAnexos;  // "Arquivo", "Tamanho"
    TButton *btnAnexarArquivo;
    TButton *btnRemoverAnexo;

    // The composer's preparation, shown on the screen.
    void gerenciarNotificacoes(double idTipoProcesso, const QString &tabela, std::shared_ptr<TListaEntidades> ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);

    void FormCreate() override;
    void FormShow() override;
    void btnEnviarClick(QObject *sender);
    void btnEmailDestinatarioClick(QObject *sender);
    void btnLocalizarAssuntoClick(QObject *sender);
    void btnSelecionarTodosClick(QObject *sender);
    void btnDesmarcarTodosClick(QObject *sender);
    void btnInverterSelecaoClick(QObject *sender);
    void btnAnexarArquivoClick(QObject *sender);
    void btnRemoverAnexoClick(QObject *sender);
    void lvAnexosDblClick(QObject *sender);

protected:
    void LeCamposTela() override;

private:
    void mostraDestinatarios();
    // Walks the rows the grid shows, giving each a new tick from its old one.
    void marca(const std::function<int(int)> &novo);
    void mostraAnexo(const TAnexo &anexo);
};
